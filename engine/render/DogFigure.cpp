/*
 * Turns movement, hits and death into the inputs of a dog pose. Each update adds the ground
 * covered to a stride phase and advances the flash and death timers; pose() only reads them, so
 * asking for it repeatedly changes nothing. A dead body is posed from its own timer, a living one
 * from the animator's first layer.
 */
#include "engine/render/DogFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kTrotStride = 1.1f;  // metres of ground per step cycle
constexpr float kRunStride = 1.9f;

DogState stateNamed(const std::string& n) {
  if (n == "Walk") return DogState::Trot;
  if (n == "Run") return DogState::Run;
  if (n == "Ready") return DogState::Ready;
  if (n == "Bite") return DogState::Bite;
  if (n == "Death") return DogState::Death;
  return DogState::Idle;
}

}  // namespace

void DogFigure::onUpdate() {
  const float dt = world().time().deltaTime();
  const glm::vec3 p = transform().position();
  // The first update only records the position; otherwise the distance from the origin would count
  // as a step.
  if (hasLast_ && dt > 0) {
    const float moved = std::hypot(p.x - last_.x, p.z - last_.z);
    const float speed = moved / dt;
    // Only the fraction is kept: at trotting speed, 0.55 m adds half a cycle.
    stride_ = std::fmod(stride_ + moved / (speed > 4 ? kRunStride : kTrotStride), 1.0f);
  }
  last_ = p;
  hasLast_ = true;
  flash_ = std::max(0.0f, flash_ - dt);
  if (dead) deadFor_ += dt;
}

DogPose DogFigure::pose() const {
  DogPose pose;
  pose.stridePhase = stride_;
  pose.fallLeft = fallLeft;
  // A half sine over the flash: none at the start, full at 0.15 s left, none at the end.
  pose.flinch = std::sin(3.14159265f * flash_ / kFlashTime);
  if (dead) {
    pose.state = DogState::Death;
    pose.phase = fallTime > 0 ? std::min(1.0f, deadFor_ / fallTime) : 1.0f;
    pose.flinch = 0;
  } else if (const auto* a = gameObject().getComponent<Animator>()) {
    pose.state = stateNamed(a->currentState(0));
    pose.phase = a->normalizedTime(0);
  }
  return pose;
}

void DogFigure::reflect(TypeBuilder<DogFigure>& t) {
  t.field("dead", &DogFigure::dead)
      .field("fallTime", &DogFigure::fallTime)
      .field("fallLeft", &DogFigure::fallLeft)
      .method("Flash", &DogFigure::Flash);
}

}  // namespace engine
