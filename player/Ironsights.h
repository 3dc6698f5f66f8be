#pragma once
// The player's sights: the zoom mode, the reloading flag the zoom button respects, and the field
// of view by state (zoomed, sprinting, normal) followed by critically damped smoothing. While
// zoomed it also slows the look by the weapon's zoomSensitivity.
//
// The main camera shows newFov, the weapon camera weaponCamFov.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class SmoothMouseLook;
namespace engine {
class CameraComponent;
}

enum class ZoomMode { hold, toggle, both };

class Ironsights : public engine::Component {
 public:
  ZoomMode zoomMode = ZoomMode::both;
  /// A reload is running (zoom is refused meanwhile).
  bool reloading = false;
  float defaultFov = 75, sprintFov = 85, weaponCamFovDiff = 20;
  /// The smoothing time in effect: 0.09 s zoomed, 0.18 s otherwise.
  float FovSmoothSpeed = 0.18f;
  /// The field of view aimed at, the one shown, and the smoothing's rate of change.
  float nextFov = 75, newFov = 75, dampFOV = 0;
  float weaponCamFov = 55;

  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<engine::CameraComponent> mainCamera, weaponCamera;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<Ironsights>& t);
};

/// Critically damped smoothing of `current` toward `target` over about `smoothTime` seconds;
/// `velocity` carries the rate between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
