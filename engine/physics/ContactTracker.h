#pragma once
// Turns the touching pairs Bullet leaves after a step into enter/stay/exit events, once per
// collider pair and step, sorted by the pair's creation serials.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsResults.h"

class btDispatcher;

namespace engine {

class PhysicsCollider;

class ContactTracker {
 public:
  /// Reads every manifold of the dispatcher and replaces the last step's events.
  void collect(btDispatcher& dispatcher);
  /// Drops every pair of this collider without an exit event (it left the world).
  void forget(std::uint64_t serial);

  const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }
  const std::vector<CollisionEvent>& collisionEvents() const { return collisionEvents_; }
  const std::vector<ContactPoint>& contactPoints() const { return contactPoints_; }

 private:
  struct Touch {
    std::uint64_t lo, hi;  // serials of a and b
    const PhysicsCollider* a;
    const PhysicsCollider* b;
    ContactPoint point;
  };
  struct Pair {
    std::uint64_t lo, hi;
    bool trigger;
    ColliderId a, b;
    BodyId bodyA, bodyB;
    std::uint64_t userA, userB;
    glm::vec3 relativeVelocity;
    std::uint32_t firstContact, contactCount;
  };

  void gatherTouches(btDispatcher& dispatcher);
  void groupPairs();
  void emit(const Pair& pair, ContactPhase phase);

  std::vector<Touch> touches_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<TriggerEvent> triggerEvents_;
  std::vector<CollisionEvent> collisionEvents_;
  std::vector<ContactPoint> contactPoints_;
};

}  // namespace engine
