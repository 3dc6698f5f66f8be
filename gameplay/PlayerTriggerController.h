#pragma once
// A trigger volume of a level, a child of the level's root: routes the player's entry to the
// hostage objective, to the bomb's plant zone, to a special volume that does nothing, or wakes the
// level; and, for the plant zone, any exit to the bomb button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class LevelController;

class PlayerTriggerController : public engine::Component {
 public:
  bool isHostageLevel = false;
  bool isPlantBombLevel = false;
  bool isSpecialTrigger = false;
  std::vector<engine::Ref<engine::GameObject>> enemiesToActivate;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// What an object entering the volume does (the trigger callbacks and scenarios call it).
  void onObjectEntered(engine::Ref<engine::GameObject> other);
  /// What an object leaving the volume does.
  void onObjectExited(engine::Ref<engine::GameObject> other);

  static void reflect(engine::TypeBuilder<PlayerTriggerController>& t);

 private:
  LevelController* level(const char* operation);
  SceneChecks checks_;
};
