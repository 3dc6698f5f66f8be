#include "player/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MotionPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "player/AccessSettings.h"
#include "player/FPSRigidBodyWalker.h"

namespace {
// A jump of the eye this large is a teleport (the player was placed): the camera goes at once.
constexpr float kSnapDistance = 2;
constexpr float kTwoPi = 6.2831853f;
// A shake below this is over; none is wilder than the most (degrees).
constexpr float kShakeGone = 0.02f;
constexpr float kMostShake = 8;
// Swings per second of a shot's tremble.
constexpr float kShotShakeRate = 14;
}  // namespace

void CameraControl::onStart() {
  if (!FPSWalkerComponent) FPSWalkerComponent = world().findObjectOfType<FPSRigidBodyWalker>();
}

void CameraControl::onLateUpdate() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  const float dt = world().time().deltaTime();
  const glm::vec3 target = walker->cameraTarget();
  if (!placed_ || std::abs(target.y - height_) > kSnapDistance) {
    height_ = target.y;
    placed_ = true;
  } else if (dt > 0) {
    height_ += (target.y - height_) * (1 - std::exp(-dt / std::max(1e-3f, walker->cameraSmoothingNow())));
  }

  // The walking bob: up and down twice per stride, a slight roll once.
  const bool walking = walker->grounded && walker->moving && !walker->swimming && !walker->climbing;
  if (walking) bobPhase_ = std::fmod(bobPhase_ + dt * bobSpeed * (walker->canRun ? 1.4f : 1.f), 1.0f);
  else bobPhase_ = 0;
  const float bob = walking ? bobAmount * std::abs(std::sin(bobPhase_ * kTwoPi)) : 0.f;
  transform().setPosition({target.x, height_ + bob, target.z});

  engine::GameObject* cam = mainCamObj.get();
  // While a camera motion plays, what the camera is turned to is its rest; it eases back after.
  const engine::MotionPlayer* motion = cam ? cam->getComponent<engine::MotionPlayer>() : nullptr;
  if (cam && !(motion && motion->isPlaying())) {
    const float roll = walking ? bobRoll * std::sin(bobPhase_ * kTwoPi) : 0.f;
    const glm::quat rest = glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
    // Last frame's tremble comes off before the jolt eases, so the shake never piles up.
    const glm::quat now = cam->transform().localRotation() * glm::inverse(jitter_);
    const float ease = dt > 0 ? 1 - std::exp(-joltRecovery * dt) : 0.f;
    jitter_ = glm::quat(1, 0, 0, 0);
    if (shake > kShakeGone && dt > 0) {
      engine::Random& r = world().random();
      jitter_ = glm::quat(glm::radians(glm::vec3(r.range(-shake, shake), r.range(-shake, shake), r.range(-0.5f, 0.5f) * shake)));
      shake *= std::exp(-shakeDecay * dt);
    } else if (shake <= kShakeGone) {
      shake = 0;
    }
    // A shot's tremble: a quick dying roll and swing that leaves the climb to the kick.
    if (shotShake > kShakeGone && dt > 0) {
      shotPhase_ += dt * kTwoPi * kShotShakeRate;
      const float swing = std::sin(shotPhase_) * shotShake;
      jitter_ *= glm::quat(glm::radians(glm::vec3(0, 0.3f * swing, swing)));
      shotShake *= std::exp(-shotShakeDecay * dt);
    } else if (shotShake <= kShakeGone) {
      shotShake = 0;
      shotPhase_ = 0;
    }
    cam->transform().setLocalRotation(glm::normalize(glm::slerp(now, rest, ease) * jitter_));
  } else {
    jitter_ = glm::quat(1, 0, 0, 0);  // the motion turns the camera now; no tremble is left in it
  }
}

void CameraControl::Shake(float degrees) {
  degrees *= accessibility::motionScale(world().service<engine::KeyValueStore>());
  if (std::isfinite(degrees)) shake = std::max(shake, std::min(degrees, kMostShake));
}

void CameraControl::ShakeShot(float degrees) {
  degrees *= accessibility::motionScale(world().service<engine::KeyValueStore>());
  if (std::isfinite(degrees)) shotShake = std::max(shotShake, std::min(degrees, kMostShake));
}

void CameraControl::reflect(engine::TypeBuilder<CameraControl>& t) {
  t.field("FPSWalkerComponent", &CameraControl::FPSWalkerComponent)
      .field("mainCamObj", &CameraControl::mainCamObj)
      .field("bobAmount", &CameraControl::bobAmount)
      .field("bobRoll", &CameraControl::bobRoll)
      .field("bobSpeed", &CameraControl::bobSpeed)
      .field("joltRecovery", &CameraControl::joltRecovery)
      .field("shake", &CameraControl::shake)
      .field("shakeDecay", &CameraControl::shakeDecay)
      .field("shotShake", &CameraControl::shotShake)
      .field("shotShakeDecay", &CameraControl::shotShakeDecay)
      .field("thirdPersonActive", &CameraControl::thirdPersonActive)
      .field("zoomDistance", &CameraControl::zoomDistance)
      .field("currentDistance", &CameraControl::currentDistance)
      .method("Shake", &CameraControl::Shake)
      .method("ShakeShot", &CameraControl::ShakeShot);
}
