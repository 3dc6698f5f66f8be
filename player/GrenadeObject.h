#pragma once
// The fuse of a thrown grenade or flashbang: once fuseTimeAmt has run from the moment the body
// left the hand (it is enabled when thrown), the grenade blows up — its ExplosiveObject takes
// more damage than it can hold — or the flashbang bursts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class ExplosiveObject;
class FlashbangObject;
class WeaponBehavior;

class GrenadeObject : public engine::Component {
 public:
  /// Seconds from the throw to the blast; the thrower sets it (cookedFuse).
  float fuseTimeAmt = 2.2f;
  /// Game time the body was enabled.
  double startTime = 0;
  engine::Ref<ExplosiveObject> ExplosiveObjectComponent;
  engine::Ref<FlashbangObject> FlashbangComponent;
  /// The throwable weapon that threw it.
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;

  /// The fuse left after holding the throw: fuseTime × (1 − fireHoldMult) + 0.2, with
  /// fireHoldMult the share of the longest hold (0..1). Holding to the end leaves 0.2 s.
  static float cookedFuse(float fuseTime, float fireHoldMult);

  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<GrenadeObject>& t);

 private:
  bool spent_ = false;
};
