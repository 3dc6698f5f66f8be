#pragma once
// A prop that answers a bullet (or any hit) with the bindings the scene gives it: the hostage
// level's water pipe calls the game controller's hitPipe this way.
#include "engine/core/Component.h"
#include "engine/reflect/EventField.h"
#include "engine/reflect/Registry.h"

class ShotReceiver : public engine::Component {
 public:
  /// Invoked on every hit that does damage.
  engine::EventField onHit;

  /// The weapons' plain hit on a prop.
  void ApplyDamage(float damage) {
    if (damage > 0) onHit.invoke();
  }

  static void reflect(engine::TypeBuilder<ShotReceiver>& t) {
    t.field("onHit", &ShotReceiver::onHit).method("ApplyDamage", &ShotReceiver::ApplyDamage);
  }
};
