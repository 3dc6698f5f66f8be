#include "player/MovingElevator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/FPSRigidBodyWalker.h"

void MovingElevator::onStart() { bottom_ = transform().position().y; }

bool MovingElevator::ridden() const {
  // The walker parents itself to what it stands on.
  return gameObject().getComponentInChildren<FPSRigidBodyWalker>() != nullptr;
}

void MovingElevator::onFixedUpdate() {
  const double now = world().time().time();
  const bool rider = ridden();
  if (rider) leftAt_ = now;
  const float top = bottom_ + height;
  glm::vec3 p = transform().position();
  // With its rider gone it waits a moment at the top before going down.
  const bool waiting = p.y >= top && now - leftAt_ < waitTime;
  const float target = rider || waiting ? top : bottom_;
  const float step = speed * world().time().deltaTime();
  if (p.y == target) return;
  p.y = std::abs(target - p.y) <= step ? target : p.y + (target > p.y ? step : -step);
  transform().setPosition(p);
}
