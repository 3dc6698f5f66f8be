#include "enemies/EnemyGunMuzzelController.h"

#include "engine/core/GameObject.h"

void EnemyGunMuzzelController::onEnable() {
  // A flash shown again before it went out stays up its full time from now.
  cancelInvoke("HideFlash");
  invoke("HideFlash", showTime);
}

void EnemyGunMuzzelController::HideFlash() { gameObject().setActive(false); }

void EnemyGunMuzzelController::reflect(engine::TypeBuilder<EnemyGunMuzzelController>& t) {
  t.field("showTime", &EnemyGunMuzzelController::showTime).method("HideFlash", &EnemyGunMuzzelController::HideFlash);
}
