/*
 * Scales a hit by the multiplier of the body part and hands it to the terrorist above it in the
 * hierarchy. That terrorist is looked up at start, and again on a later hit if the reference is
 * empty.
 */
#include "enemies/TerroristDamageRelay.h"

#include "enemies/TerroristController.h"
#include "engine/core/Log.h"

void TerroristDamageRelay::onStart() { terrorist(); }

TerroristController* TerroristDamageRelay::terrorist() {
  if (!damageManager) damageManager = gameObject().getComponentInParent<TerroristController>();
  return damageManager.get();
}

void TerroristDamageRelay::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                       engine::Ref<engine::GameObject> attacker, bool /*isPlayer*/, bool isExplosion,
                                       bool isHead) {
  TerroristController* owner = terrorist();
  if (!owner) {
    engine::logWarning("TerroristDamageRelay on \"" + gameObject().name() + "\": no TerroristController above it, hit ignored");
    return;
  }
  // With a damageMultiplier of 3, a hit of 20 costs 60 health. The isPlayer argument goes on as
  // false whatever came in; damageHit does not read it.
  owner->damageHit(damage * damageMultiplier, attackDir, attackerPos, attacker, false, isExplosion, isHead);
}

void TerroristDamageRelay::reflect(engine::TypeBuilder<TerroristDamageRelay>& t) {
  t.field("damageMultiplier", &TerroristDamageRelay::damageMultiplier)
      .field("damageManager", &TerroristDamageRelay::damageManager)
      .method("ApplyDamage", &TerroristDamageRelay::ApplyDamage);
}
