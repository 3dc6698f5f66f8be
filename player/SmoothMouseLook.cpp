/*
 * Turns look input into the object's local rotation, once per frame. Input passes through the
 * curve, the sensitivity and the aim assist into rotationX and rotationY, which hold the aim in
 * degrees apart from recoil. Recoil is added when the goal rotation is built, or folded into the
 * aim at an upper limit. onStart has to run first, because the angles are measured from the
 * rotation it stores.
 */
#include "player/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Euler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "player/AimAssist.h"
#include "player/InputControl.h"

namespace {
// Within this long after the player was placed, the look applies without smoothing.
constexpr float kPlacedWindow = 0.1f;
// The faster curve: a look value up to kCurveFrom is taken as it is, and the gain grows to
// kCurveGain at kCurveTo and beyond, so a big swipe turns round while small moves stay fine.
constexpr float kCurveFrom = 0.25f, kCurveTo = 1.25f, kCurveGain = 2.0f;

glm::vec2 curved(glm::vec2 look, LookCurve curve) {
  if (curve != LookCurve::Fast) return look;
  const float m = std::sqrt(look.x * look.x + look.y * look.y);
  const float t = std::clamp((m - kCurveFrom) / (kCurveTo - kCurveFrom), 0.0f, 1.0f);
  return look * (1 + (kCurveGain - 1) * t);
}
}  // namespace

void SmoothMouseLook::onStart() {
  originalRotation = transform().localRotation();
  sensitivityAmt = sensitivity;
  if (!aimAssist) aimAssist = gameObject().getComponent<AimAssist>();
  readControlSettings();
}

void SmoothMouseLook::readControlSettings() {
  const auto* store = world().service<engine::KeyValueStore>();
  lookCurve = controls::lookCurve(store);
  for (int i = 0; i < kZoomLevelCount; ++i) zoomSensitivities[i] = controls::zoomSensitivity(store, static_cast<ZoomLevel>(i));
}

// A level outside the table gives 1, which leaves the turn unchanged.
float SmoothMouseLook::zoomSensitivity(ZoomLevel level) const {
  const int i = static_cast<int>(level);
  return i >= 0 && i < kZoomLevelCount ? zoomSensitivities[i] : 1.f;
}

void SmoothMouseLook::updateSensitivity() {
  // The default 0.5 gives 1.75. Without a store the present sensitivity stays.
  if (auto* store = world().service<engine::KeyValueStore>()) sensitivity = store->getFloat("Sensitivity", 0.5f) * 2.5f + 0.5f;
  sensitivityAmt = sensitivity;
  readControlSettings();
  if (AimAssist* assist = aimAssist.get()) assist->updateSettings();
}

void SmoothMouseLook::setMouseData(glm::vec2 data) {
  pointerX = data.x / 10;
  pointerY = data.y / 10;
}

void SmoothMouseLook::onUpdate() {
  const engine::Time& time = world().time();
  const float scale = time.timeScale();
  // A time scale of zero has to stop here, as the smoothing below divides by it.
  if (!canMouseLook || !(scale > 0) || !(time.smoothDeltaTime() > 0)) return;
  const InputControl* in = input.get();
  const float lookX = OnUI ? pointerX : (in ? in->lookX : 0.f);
  const float lookY = OnUI ? pointerY : (in ? in->lookY : 0.f);
  // A NaN added to the accumulated angles would stay in them on every later frame.
  if (!std::isfinite(lookX) || !std::isfinite(lookY)) return;

  // While dzAiming is set the input is left out, but recoil, limits and smoothing still apply.
  if (!dzAiming) {
    const glm::vec2 look = curved({lookX, invertVerticalLook ? -lookY : lookY}, lookCurve);
    glm::vec2 turn = look * (sensitivityAmt * scale);
    if (AimAssist* assist = aimAssist.get()) turn = assist->shape(turn);
    rotationX += turn.x;
    rotationY += turn.y;
  }
  // At a limit the view climb of the weapons becomes part of the aim, so it is not lost.
  if (rotationY > maximumY - recoilY) {
    rotationY += recoilY;
    recoilY = 0;
  }
  if (rotationX > maximumX - recoilX) {
    rotationX += recoilX;
    recoilX = 0;
  }
  // Whole turns are dropped before clamping, so 370 becomes 10 rather than sticking at 360.
  rotationX = std::clamp(std::fmod(rotationX, 360.0f), minimumX, maximumX);
  // Both bounds shift by the recoil, so that aim plus recoil is what stays between minimumY and
  // maximumY.
  rotationY = std::clamp(std::fmod(rotationY, 360.0f), minimumY - recoilY, maximumY - recoilY);

  const glm::quat yaw = glm::angleAxis(glm::radians(rotationX + recoilX), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(rotationY + recoilY), glm::vec3(-1, 0, 0));
  // Yaw comes before pitch in the product, so pitch tilts about the already turned sideways axis
  // and adds no roll.
  const glm::quat goal = originalRotation * yaw * pitch;
  glm::quat next = goal;
  if (time.time() - playerMovedTime >= kPlacedWindow) {
    // At 60 frames a second and normal speed, 0.35 covers 35% of the way per frame, at 30 frames
    // 70%. The clamp keeps a long frame from overshooting the goal.
    const float t = std::clamp(smoothSpeed * time.smoothDeltaTime() * 60 / scale, 0.0f, 1.0f);
    next = glm::slerp(transform().localRotation(), goal, t);
  }
  glm::vec3 e = engine::quatToEuler(next);
  // Blending between two yaw and pitch rotations can bring in some roll; removing it keeps the
  // horizon level.
  e.z = 0;
  transform().setLocalRotation(engine::eulerToQuat(e));
}

void SmoothMouseLook::reflect(engine::TypeBuilder<SmoothMouseLook>& t) {
  using L = SmoothMouseLook;
  // zoomSensitivities is not registered here; onStart and updateSensitivity fill it from the
  // stored settings.
  t.field("sensitivity", &L::sensitivity)
      .field("sensitivityAmt", &L::sensitivityAmt)
      .field("minimumX", &L::minimumX)
      .field("maximumX", &L::maximumX)
      .field("minimumY", &L::minimumY)
      .field("maximumY", &L::maximumY)
      .field("rotationX", &L::rotationX)
      .field("rotationY", &L::rotationY)
      .field("recoilX", &L::recoilX)
      .field("recoilY", &L::recoilY)
      .field("smoothSpeed", &L::smoothSpeed)
      .field("invertVerticalLook", &L::invertVerticalLook)
      .field("dzAiming", &L::dzAiming)
      .field("thirdPerson", &L::thirdPerson)
      .field("canMouseLook", &L::canMouseLook)
      .field("OnUI", &L::OnUI)
      .field("pointerX", &L::pointerX)
      .field("pointerY", &L::pointerY)
      .field("playerMovedTime", &L::playerMovedTime)
      .field("originalRotation", &L::originalRotation)
      .field("input", &L::input)
      .field("aimAssist", &L::aimAssist)
      .field("lookCurve", &L::lookCurve)
      .method("updateSensitivity", &L::updateSensitivity)
      .method("setMouseData", &L::setMouseData)
      .method("allowAim", &L::allowAim);
}
