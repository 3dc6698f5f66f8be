#pragma once
// The bomb lying in a bomb level: the player who touches it carries it (the level shows the plant
// button, not usable yet) and it goes from the ground.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class BombCollisionController : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::TypeBuilder<BombCollisionController>&) {}

 private:
  void touchedBy(engine::GameObject& other);
  SceneChecks checks_;
};
