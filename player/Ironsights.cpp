/*
 * Sets the two cameras' fields of view, the look speed and the gun's pose from the player's state
 * once per frame. onUpdate() picks a target view, eases newFov toward it with smoothDamp(),
 * derives the weapon camera from the eased value and then calls carryWeapon(). The easing keeps
 * its state between frames in dampFOV, offset_ and tilt_, while the pivot's rest pose is the fixed
 * base that offsets are added to.
 */
#include "player/Ironsights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneComponents.h"
#include "player/CameraControl.h"
#include "player/ControlSettings.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/HeldWeapon.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponBehavior.h"

namespace {
// Smoothing times in seconds; the smaller one makes raising the sights quicker than lowering them.
constexpr float kZoomedSmoothing = 0.09f;
constexpr float kSmoothing = 0.18f;
}  // namespace

// Takes 75 toward 45 with no velocity, a smoothTime of 0.2 and a dt of 0.1: omega is 10, x is 1
// and decay is 1 / 2.715, so the result is about 67.1 and the velocity about -110.5. The caller
// must pass the same velocity variable each time, or the motion loses its momentum.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // A stopped clock changes neither the value nor the velocity; the negated test also catches NaN.
  if (!(dt > 0)) return current;
  // Keeps omega finite when smoothTime is zero.
  smoothTime = std::max(1e-4f, smoothTime);
  // The usual closed-form approximation of a critically damped spring.
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0) == (result > target)) {
    // The velocity is cleared with the value, or the next call would start by moving past the
    // target.
    result = target;
    velocity = 0;
  }
  return result;
}

// References already set are kept. The cameras are not searched for here, so they have to be
// assigned elsewhere for the view to change.
void Ironsights::onStart() {
  engine::GameObject& o = gameObject();
  if (!FPSPlayerComponent) FPSPlayerComponent = o.getComponent<FPSPlayer>();
  if (!FPSWalkerComponent) FPSWalkerComponent = o.getComponent<FPSRigidBodyWalker>();
  if (!PlayerWeaponsComponent) PlayerWeaponsComponent = o.world().findObjectOfType<PlayerWeapons>();
  if (!MouseLookComponent) MouseLookComponent = o.world().findObjectOfType<SmoothMouseLook>();
  // Target and current view start equal, so the level does not open with a zoom.
  nextFov = newFov = defaultFov;
  weaponCamFov = std::max(minWeaponCamFov, newFov - weaponCamFovDiff);
}

void Ironsights::onUpdate() {
  const FPSPlayer* player = FPSPlayerComponent.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const HeldWeapon weapon = heldWeapon(PlayerWeaponsComponent.get());
  SmoothMouseLook* look = MouseLookComponent.get();
  const bool zoomed = player && player->zoomed;
  const bool thirdPerson = player && player->CameraControlComponent && player->CameraControlComponent->thirdPersonActive;
  const bool deadZone = look && look->dzAiming;
  // Later tests override earlier ones: the third-person view wins over dead-zone aiming, which
  // wins over the plain zoom, but it needs a positive value from the weapon.
  if (zoomed) {
    nextFov = weapon.zoomFOV();
    if (deadZone) nextFov = weapon.zoomFOVDz();
    if (thirdPerson && weapon.zoomFOVTp() > 0) nextFov = weapon.zoomFOVTp();
  } else if (walker && walker->sprintActive && walker->grounded && walker->moving && !walker->prone &&
             (!reloading || walker->sprintReload)) {
    nextFov = sprintFov;
  } else {
    nextFov = defaultFov;
  }
  FovSmoothSpeed = zoomed ? kZoomedSmoothing : kSmoothing;
  newFov = smoothDamp(newFov, nextFov, dampFOV, FovSmoothSpeed, world().time().deltaTime());
  // Uses the eased view, so both cameras move together. A newFov of 75 gives 55; a newFov of 40
  // would give 20 and is raised to 30.
  weaponCamFov = std::max(minWeaponCamFov, newFov - weaponCamFovDiff);
  if (engine::CameraComponent* cam = mainCamera.get()) cam->fieldOfView = newFov;
  if (engine::CameraComponent* cam = weaponCamera.get()) cam->fieldOfView = weaponCamFov;
  if (look) {
    // A weapon whose zoom is a block keeps the normal look speed.
    const bool slowed = zoomed && !(weapon && weapon.zoomIsBlock());
    const float base = slowed ? look->sensitivity * weapon.zoomSensitivity() : look->sensitivity;
    // The result goes to sensitivityAmt and the base sensitivity stays untouched, so the slowdown
    // does not compound from frame to frame.
    look->sensitivityAmt = base * look->zoomSensitivity(controls::zoomLevelOf(weapon, slowed));
  }
  carryWeapon(zoomed, world().time().deltaTime());
}

void Ironsights::carryWeapon(bool zoomed, float dt) {
  PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  // A zero dt would also break the speed division below.
  if (!weapons || !(dt > 0)) return;
  // The pivot between the holder and the guns moves: the holder itself gives the aim.
  engine::GameObject* pivot = weapons->gameObject().findChild("Pivot");
  if (!pivot) return;
  // The rest pose is read once per pivot, before this code first moves it. Reading it each frame
  // would take the last offset as part of the rest pose and the gun would drift away.
  if (pivot_.get() != pivot) {
    pivot_.reset(pivot);
    pivotRest_ = pivot->transform().localPosition();
    pivotRestRotation_ = pivot->transform().localRotation();
  }
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  WeaponPoseInput in;
  in.zoomed = zoomed;
  if (walker) {
    in.sprinting = walker->sprintActive && walker->grounded && walker->moving;
    in.crouched = walker->crouched;
    in.grounded = walker->grounded;
  }
  const glm::vec3 body = transform().position();
  // Height is left out, so falling or jumping does not count as walking speed. The first frame has
  // no earlier position to measure from.
  if (hasLastBody_) in.speed = glm::length(glm::vec2(body.x - lastBody_.x, body.z - lastBody_.z)) / dt;
  lastBody_ = body;
  hasLastBody_ = true;
  // One sway cycle every two steps, about 1.6 m of ground.
  stridePhase_ = std::fmod(stridePhase_ + in.speed * dt * 3.9f, 6.2831853f);
  // 3.9 rad per metre is close to 2 pi over 1.6 m: at 4 m/s and a dt of 0.02 the phase grows by
  // 0.312. Wrapping it keeps float precision over a long walk.
  in.stridePhase = stridePhase_;
  if (const WeaponBehavior* w = heldWeapon(weapons).behavior())
    if (const engine::GameObject* model = w->gameObject().findChild("Model")) in.modelRest = model->transform().localPosition();
  const WeaponPose target = weaponPose(in, carrySettings);
  // The exponential makes the easing independent of frame rate. With a poseSpeed of 12 and 60
  // frames per second, each frame covers about 18% of the remaining distance.
  const float follow = 1 - std::exp(-poseSpeed * dt);
  offset_ += (target.offset - offset_) * follow;
  tilt_ += (target.tiltDegrees - tilt_) * follow;
  // The offset is turned by the rest rotation, so it follows the pivot's own resting axes.
  pivot_->transform().setLocalPosition(pivotRest_ + pivotRestRotation_ * offset_);
  pivot_->transform().setLocalRotation(pivotRestRotation_ * engine::eulerToQuat(tilt_));
}

void Ironsights::reflect(engine::TypeBuilder<Ironsights>& t) {
  t.field("zoomMode", &Ironsights::zoomMode)
      .field("reloading", &Ironsights::reloading)
      .field("defaultFov", &Ironsights::defaultFov)
      .field("sprintFov", &Ironsights::sprintFov)
      .field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff)
      .field("FovSmoothSpeed", &Ironsights::FovSmoothSpeed)
      .field("nextFov", &Ironsights::nextFov)
      .field("newFov", &Ironsights::newFov)
      .field("dampFOV", &Ironsights::dampFOV)
      .field("weaponCamFov", &Ironsights::weaponCamFov)
      .field("minWeaponCamFov", &Ironsights::minWeaponCamFov)
      .field("FPSPlayerComponent", &Ironsights::FPSPlayerComponent)
      .field("FPSWalkerComponent", &Ironsights::FPSWalkerComponent)
      .field("PlayerWeaponsComponent", &Ironsights::PlayerWeaponsComponent)
      .field("MouseLookComponent", &Ironsights::MouseLookComponent)
      .field("mainCamera", &Ironsights::mainCamera)
      .field("weaponCamera", &Ironsights::weaponCamera)
      .field("poseSpeed", &Ironsights::poseSpeed);
}
