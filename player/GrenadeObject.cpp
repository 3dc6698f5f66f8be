/*
 * Measures game time from the moment the body is enabled and sets off the explosive and flashbang
 * parts once when the fuse runs out. onCreate looks for those parts on the same object where none
 * were assigned, and a missing part is skipped.
 */
#include "player/GrenadeObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "player/ExplosiveObject.h"
#include "player/FlashbangObject.h"
#include "player/WeaponBehavior.h"

// A fuse of 2 s held halfway leaves 2 × 0.5 + 0.2 = 1.2 s.
float GrenadeObject::cookedFuse(float fuseTime, float fireHoldMult) {
  return fuseTime * (1 - std::clamp(fireHoldMult, 0.0f, 1.0f)) + 0.2f;
}

void GrenadeObject::onCreate() {
  if (!ExplosiveObjectComponent) ExplosiveObjectComponent = gameObject().getComponent<ExplosiveObject>();
  if (!FlashbangComponent) FlashbangComponent = gameObject().getComponent<FlashbangObject>();
}

void GrenadeObject::onEnable() {
  // Only the clock restarts here; fuseTimeAmt keeps its last value until the thrower sets it.
  startTime = world().time().time();
  spent_ = false;
}

void GrenadeObject::onUpdate() {
  if (spent_ || world().time().time() <= startTime + fuseTimeAmt) return;
  // Once per throw: a pooled body is armed again when it is thrown next.
  spent_ = true;
  if (ExplosiveObject* explosive = ExplosiveObjectComponent.get()) explosive->ApplyDamage(explosive->hitPoints + 1);
  if (FlashbangObject* flash = FlashbangComponent.get()) flash->Burst();
}

void GrenadeObject::reflect(engine::TypeBuilder<GrenadeObject>& t) {
  t.field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt)
      .field("startTime", &GrenadeObject::startTime)
      .field("ExplosiveObjectComponent", &GrenadeObject::ExplosiveObjectComponent)
      .field("FlashbangComponent", &GrenadeObject::FlashbangComponent)
      .field("WeaponBehaviorComponent", &GrenadeObject::WeaponBehaviorComponent);
}
