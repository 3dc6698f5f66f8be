/*
 * Each physics step moves the platform toward the current target; arriving flips the direction and
 * sets the time before which later steps return early.
 */
#include "player/MovingPlatform.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void MovingPlatform::onStart() { start_ = transform().position(); }

void MovingPlatform::onFixedUpdate() {
  const double now = world().time().time();
  if (now < waitUntil_) return;
  const glm::vec3 target = towardB_ ? start_ + pointB : start_;
  const glm::vec3 at = transform().position();
  const glm::vec3 to = target - at;
  const float step = speed * world().time().deltaTime();
  const float left = glm::length(to);
  // Landing on the target also catches a zero distance, which the division below could not take.
  if (left <= step) {
    transform().setPosition(target);
    towardB_ = !towardB_;
    waitUntil_ = now + waitTime;
    return;
  }
  transform().setPosition(at + to / left * step);
}
