#pragma once
// The physics layer in the world: steps in the fixed step, keeps bodies and transforms in
// step, tells components about triggers and collisions, and answers queries with components.
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class GameObject;

struct Hit {
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  /// The surface tag: the tag of the object hit ("Metal", "Flesh", ...).
  std::string tag;
  GameObject* gameObject() const;
};

class PhysicsLayer : public System {
 public:
  explicit PhysicsLayer(World& world);
  PhysicsWorld& world() { return physics_; }

  void fixedStep(float dt) override;
  void sceneUnloading() override;

  std::optional<Hit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                             std::uint32_t mask = kDefaultQueryMask,
                             TriggerInteraction triggers = TriggerInteraction::Collide);
  std::vector<Hit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                              std::uint32_t mask = kDefaultQueryMask,
                              TriggerInteraction triggers = TriggerInteraction::Collide);
  std::optional<Hit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = kUnlimited,
                                std::uint32_t mask = kDefaultQueryMask,
                                TriggerInteraction triggers = TriggerInteraction::Collide);
  std::vector<Hit> sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                 float maxDistance = kUnlimited, std::uint32_t mask = kDefaultQueryMask,
                                 TriggerInteraction triggers = TriggerInteraction::Collide);
  std::optional<Hit> capsuleCast(glm::vec3 p1, glm::vec3 p2, float radius, glm::vec3 direction,
                                 float maxDistance = kUnlimited, std::uint32_t mask = kDefaultQueryMask,
                                 TriggerInteraction triggers = TriggerInteraction::Collide);
  std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, std::uint32_t mask = kDefaultQueryMask,
                                       TriggerInteraction triggers = TriggerInteraction::Collide);
  bool checkCapsule(glm::vec3 p1, glm::vec3 p2, float radius, std::uint32_t mask = kDefaultQueryMask,
                    TriggerInteraction triggers = TriggerInteraction::Collide);
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  void setLayerCollision(int a, int b, bool collide) { physics_.setLayerCollision(a, b, collide); }
  glm::vec3 gravity() const { return physics_.gravity(); }
  void setGravity(glm::vec3 g) { physics_.setGravity(g); }

  // Components join and leave through these.
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  Collider* colliderOf(std::uint64_t userId) const;
  Rigidbody* bodyOf(std::uint64_t userId) const;
  /// Creates what joined since the last step, so queries and joints see it at once.
  void flush();
  /// How many bodies and colliders the last step placed anew from their transforms.
  std::size_t placedLastStep() const { return placed_; }

 private:
  void create(Collider& c);
  void create(Rigidbody& b);
  void syncBeforeStep();
  void list(Collider& c, bool onBody);
  void unlist(Collider& c);
  void list(Rigidbody& b);
  void unlist(Rigidbody& b);
  void syncAfterStep();
  void dispatch();
  std::optional<Hit> toHit(const std::optional<RaycastHit>& h) const;
  Hit toHit(const RaycastHit& h) const;

  World& world_;
  PhysicsWorld physics_;
  std::uint64_t nextUser_ = 1;
  // Found by the id Bullet's answers carry; walked every step as dense arrays (each component
  // knows its place in its array, so leaving is a swap with the last).
  std::unordered_map<std::uint64_t, Ref<Collider>> colliders_;
  std::unordered_map<std::uint64_t, Ref<Rigidbody>> bodies_;
  std::vector<Collider*> colliderList_;
  std::vector<Rigidbody*> bodyList_;
  std::size_t placed_ = 0;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<Rigidbody>> pendingBodies_;
};

/// Adds the layer to the world (system and service) and registers its components.
PhysicsLayer& installPhysics(World& world);

}  // namespace engine
