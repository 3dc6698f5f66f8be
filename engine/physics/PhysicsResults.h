#pragma once
// What queries and steps hand back: hits, contact points and trigger/collision events.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// One hit of a ray or a sweep.
struct RaycastHit {
  glm::vec3 point{0.0f};   // on the surface hit
  glm::vec3 normal{0.0f};  // of that surface, facing the query
  float distance = 0.0f;   // along the ray; for sweeps, how far the shape's centre travelled
  ColliderId collider;
  BodyId body;             // empty for a static collider
  std::uint64_t userId = 0;
  std::string tag;
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from the event's collider b toward its collider a
  float separation = 0.0f; // negative while the two overlap
  float impulse = 0.0f;    // the solver's normal impulse in the step
};

/// A trigger volume and another collider overlapping. Reported once per pair and step, for
/// both sides: a and b are ordered by creation, either (or both) may be the trigger.
struct TriggerEvent {
  ContactPhase phase = ContactPhase::Enter;
  ColliderId a, b;
  std::uint64_t userA = 0, userB = 0;
};

/// Two solid colliders touching, at least one on a dynamic body. `relativeVelocity` is a's
/// velocity minus b's at the start of the step (the approach speed of an impact). The contact
/// points (none for Exit) are PhysicsWorld::contacts(event).
struct CollisionEvent {
  ContactPhase phase = ContactPhase::Enter;
  ColliderId a, b;
  BodyId bodyA, bodyB;
  std::uint64_t userA = 0, userB = 0;
  glm::vec3 relativeVelocity{0.0f};
  std::uint32_t firstContact = 0;
  std::uint32_t contactCount = 0;
};

}  // namespace engine
