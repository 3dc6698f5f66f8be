#pragma once
// A hazard volume (fire, gas, a live wire): while the object tagged "Player" stays inside its
// trigger, the player takes `damage` every `delay` seconds, the first at once. The zone keeps
// count itself from the trigger's enter and exit, so a player standing still keeps burning.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;

class DamageZone : public engine::Component {
 public:
  float damage = 1;
  float delay = 1.75f;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onFixedUpdate() override;

  static void reflect(engine::TypeBuilder<DamageZone>& t) {
    t.field("damage", &DamageZone::damage).field("delay", &DamageZone::delay);
  }

 private:
  engine::Ref<FPSPlayer> inside_;
  double nextDamage_ = -1e9;
};
