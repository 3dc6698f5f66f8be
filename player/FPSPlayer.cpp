#include "player/FPSPlayer.h"

#include <algorithm>
#include <cmath>

void FPSPlayer::ApplyDamage(float damage, engine::Ref<engine::GameObject> /*attacker*/, bool /*isMeleeAttack*/) {
  if (!std::isfinite(damage) || damage <= 0 || hitPoints <= 0) return;
  hitPoints = std::max(0.0f, hitPoints - damage);
}

void FPSPlayer::reflect(engine::TypeBuilder<FPSPlayer>& t) {
  t.field("hitPoints", &FPSPlayer::hitPoints)
      .field("IronsightsComponent", &FPSPlayer::IronsightsComponent)
      .method("ApplyDamage", &FPSPlayer::ApplyDamage);
}
