#pragma once
// A hazard volume (fire, gas, a live wire): while the object tagged "Player" stays inside its
// trigger, the player takes `damage` every `delay` seconds, the first at once.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class DamageZone : public engine::Component {
 public:
  float damage = 1;
  float delay = 1.75f;

  void onTriggerStay(engine::Collider& other) override;

  static void reflect(engine::TypeBuilder<DamageZone>& t) {
    t.field("damage", &DamageZone::damage).field("delay", &DamageZone::delay);
  }

 private:
  double nextDamage_ = -1e9;
};
