#pragma once
// On each body collider of a terrorist: passes the hits it takes to its terrorist, scaled for the
// part of the body it covers (a head counts more).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class TerroristController;

class TerroristDamageRelay : public engine::Component {
 public:
  float damageMultiplier = 1;
  engine::Ref<TerroristController> damageManager;

  void onStart() override;
  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, engine::Ref<engine::GameObject> attacker,
                   bool isPlayer, bool isExplosion, bool isHead);
  /// The terrorist this part belongs to (found among its parents when not yet known).
  TerroristController* terrorist();

  static void reflect(engine::TypeBuilder<TerroristDamageRelay>& t);
};
