#pragma once
// A simple scripted enemy. So far its hit points and death by bullet, reported to its level;
// its kinds (stationary, strafer, runner, hider), firing, animation, ragdoll and grenade and
// flash reactions come with the simple-enemies work.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class LevelController;

class EnemyBase : public engine::Component {
 public:
  int HP = 100;
  bool isDead = false;
  /// The level this enemy belongs to; empty: the level of the scene's game controller.
  engine::Ref<LevelController> levelController;

  /// A bullet: ignored once dead; hitStrength off HP, and at 0 or below the enemy dies once and
  /// its level counts the kill.
  void takeHit(int hitStrength, engine::Ref<engine::GameObject> enemyObj, glm::vec3 direction);

  static void reflect(engine::TypeBuilder<EnemyBase>& t);
};
