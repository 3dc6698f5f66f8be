#pragma once
// The player's sights: the zoom mode, the reloading flag the zoom button respects, and the field
// of view by state (zoomed, sprinting, normal) followed by critically damped smoothing. While
// zoomed it also slows the look by the weapon's zoomSensitivity. It carries the gun too: the
// pivot under the weapon holder ("Pivot") moves to the eye line when aiming, aside when
// sprinting, and sways with the stride; the holder, which gives the aim, stays with the camera.
//
// The main camera shows newFov, the weapon camera weaponCamFov: newFov less weaponCamFovDiff, but
// never narrower than minWeaponCamFov, or a scope's narrow zoom would blow the gun up over the
// whole screen.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/WeaponPose.h"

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
  float minWeaponCamFov = 30;

  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<engine::CameraComponent> mainCamera, weaponCamera;
  /// How the gun is carried; how quickly it moves to each pose (per second).
  WeaponPoseSettings carrySettings;
  float poseSpeed = 12;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<Ironsights>& t);

 private:
  void carryWeapon(bool zoomed, float dt);

  engine::Ref<engine::GameObject> pivot_;
  glm::vec3 pivotRest_{0}, lastBody_{0}, offset_{0}, tilt_{0};
  glm::quat pivotRestRotation_{1, 0, 0, 0};
  float stridePhase_ = 0;
  bool hasLastBody_ = false;
};

/// Critically damped smoothing of `current` toward `target` over about `smoothTime` seconds;
/// `velocity` carries the rate between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
