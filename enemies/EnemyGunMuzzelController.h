#pragma once
// An enemy gun's muzzle flash: every time it is shown it hides itself a moment later, so whoever
// shows it for a shot never has to hide it again.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class EnemyGunMuzzelController : public engine::Component {
 public:
  /// Seconds it stays up.
  float showTime = 0.1f;

  void onEnable() override;
  void HideFlash();
  static void reflect(engine::TypeBuilder<EnemyGunMuzzelController>& t);
};
