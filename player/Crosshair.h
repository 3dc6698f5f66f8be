#pragma once
// The HUD crosshair's own life: it turns red while the weapon points at a living enemy's hit box
// (a wall in front of him or a friend keeps it white), and its four ticks open out while the
// player fires or moves, settling back to the resting gap when he stops. Where it sits and when
// it hides are the player's (FPSPlayer) business.
//
// On the crosshair object; its children Top, Bottom, Left and Right are the ticks, each with a
// "Tick" child that takes the colour.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;
class WeaponBehavior;

class Crosshair : public engine::Component {
 public:
  /// The player whose weapon the crosshair follows (the scene's player when not set).
  engine::Ref<FPSPlayer> player;
  engine::Color enemyColor{0.95f, 0.16f, 0.12f, 1};
  /// Canvas units from the centre to the inner ends of the ticks, at rest and at most.
  float restGap = 14, maxGap = 42;
  /// How far one shot opens the gap, and how far walking holds it open (more in the air).
  float shotBloom = 7, moveBloom = 9;
  /// Seconds for the bloom to settle most of the way back.
  float settleTime = 0.22f;
  /// How far the enemy check looks, metres.
  float range = 400;

  /// What the crosshair shows now: over an enemy, and the gap.
  bool onEnemy = false;
  float gap = 14;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<Crosshair>& t);

 private:
  bool aimsAtEnemy() const;
  float bloomTarget() const;
  void layOut();
  void paint();

  engine::Color normalColor_{1, 1, 1, 1};
  bool painted_ = false, paintedEnemy_ = false;
  float shotBloom_ = 0, moveBloom_ = 0;
  const WeaponBehavior* lastWeapon_ = nullptr;
  float lastShot_ = 0;
};
