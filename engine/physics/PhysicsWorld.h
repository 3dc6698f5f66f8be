#pragma once
// The physics world: owns every collider, body and joint (made and destroyed through it and
// named by handles), steps the simulation, reports trigger and collision events, and answers
// ray, sweep and overlap queries. Y is up; the math does not care about handedness.
//
// Events: after each step(), triggerEvents() and collisionEvents() hold that step's enter, stay
// and exit events, each exactly once per collider pair, in the order of the pairs' creation
// serials. Removing, disabling or destroying a collider (or disabling or destroying its body)
// ends its contacts WITHOUT exit events; the engine relies on this when it hides an object.
//
// Queries: every query takes a layer mask (default: every layer but kIgnoreRaycastLayer) and
// whether triggers count (default: they do). Disabled colliders are never hit. A ray or sweep that
// starts inside a box, sphere or capsule does not hit that collider (others beyond it still
// count); triangle meshes are two-sided, so a ray from inside a closed mesh hits its inner face.
// A zero direction or a distance of 0 or less hits nothing; distances are capped at 100 km.
//
// Bad input (NaN or infinite values, stale handles) is refused with one log line; it never
// reaches Bullet.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsResults.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace engine {

class WorldCore;

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// An empty id, with a log line, when the description is refused.
  ColliderId createCollider(const ColliderDesc& desc);
  void destroyCollider(ColliderId id);
  /// Null once destroyed. Resolve the id again each time; do not keep the pointer.
  PhysicsCollider* collider(ColliderId id) const;

  BodyId createBody(const BodyDesc& desc);
  /// Also destroys the body's colliders and joints.
  void destroyBody(BodyId id);
  PhysicsBody* body(BodyId id) const;

  JointId createHingeJoint(const HingeJointDesc& desc);
  JointId createConeTwistJoint(const ConeTwistJointDesc& desc);
  void destroyJoint(JointId id);
  bool hasJoint(JointId id) const;

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 gravity);
  /// Which layers collide (default: all with all). Applies to contacts and triggers, not queries.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;
  /// Two colliders that never touch (a thrown grenade and its thrower), until un-ignored.
  void ignoreCollision(ColliderId a, ColliderId b, bool ignore = true);
  bool isCollisionIgnored(ColliderId a, ColliderId b) const;

  /// One simulation step of exactly dt seconds (the engine's fixed step; it may change between
  /// calls). Replaces the events of the previous step.
  void step(float dt);
  const std::vector<TriggerEvent>& triggerEvents() const;
  const std::vector<CollisionEvent>& collisionEvents() const;
  /// The contact points of one of the last step's collision events.
  std::span<const ContactPoint> contacts(const CollisionEvent& event) const;

  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float maxDistance = kUnlimited,
                                    std::uint32_t mask = kDefaultQueryMask,
                                    TriggerInteraction triggers = TriggerInteraction::Collide) const;
  /// One hit per collider, nearest first.
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance = kUnlimited,
                                     std::uint32_t mask = kDefaultQueryMask,
                                     TriggerInteraction triggers = TriggerInteraction::Collide) const;
  /// A sphere swept from `origin`; the hit's distance is how far its centre got.
  std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                       float maxDistance = kUnlimited,
                                       std::uint32_t mask = kDefaultQueryMask,
                                       TriggerInteraction triggers = TriggerInteraction::Collide) const;
  std::vector<RaycastHit> sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance = kUnlimited,
                                        std::uint32_t mask = kDefaultQueryMask,
                                        TriggerInteraction triggers = TriggerInteraction::Collide) const;
  /// A capsule whose cap centres are point1 and point2, swept along `direction`.
  std::optional<RaycastHit> capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                        glm::vec3 direction, float maxDistance = kUnlimited,
                                        std::uint32_t mask = kDefaultQueryMask,
                                        TriggerInteraction triggers = TriggerInteraction::Collide) const;
  std::vector<RaycastHit> capsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                         glm::vec3 direction, float maxDistance = kUnlimited,
                                         std::uint32_t mask = kDefaultQueryMask,
                                         TriggerInteraction triggers = TriggerInteraction::Collide) const;
  /// Every collider overlapping the sphere, in creation order.
  std::vector<ColliderId> overlapSphere(glm::vec3 center, float radius,
                                        std::uint32_t mask = kDefaultQueryMask,
                                        TriggerInteraction triggers = TriggerInteraction::Collide) const;
  /// Whether anything overlaps the capsule (room to stand up).
  bool checkCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                    std::uint32_t mask = kDefaultQueryMask,
                    TriggerInteraction triggers = TriggerInteraction::Collide) const;

  /// Whether two colliders may make a pair at all (layers, ignored pairs, groups, motion).
  bool mayTouch(ColliderId a, ColliderId b) const;
  /// How many pairs Bullet's broadphase holds now.
  std::size_t pairCount() const;

  /// The Bullet world underneath, for benchmarks that compare against Bullet's own queries.
  btDiscreteDynamicsWorld& bulletWorld() const;

 private:
  std::unique_ptr<WorldCore> core_;
};

}  // namespace engine
