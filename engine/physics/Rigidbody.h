#pragma once
// The rigid body component: a dynamic body drives its object's transform; a kinematic one
// follows it. Writing the transform of a dynamic body (or of a parent) teleports it.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Registry.h"

namespace engine {

class PhysicsBody;

enum class CollisionDetection { Discrete, Continuous };

class Rigidbody : public Component {
 public:
  float mass = 1, drag = 0, angularDrag = 0.05f, maxAngularVelocity = 7;
  bool useGravity = true, isKinematic = false, interpolate = false, freezeRotation = false;
  CollisionDetection collisionDetectionMode = CollisionDetection::Discrete;
  /// Bits of the crowds the body belongs to, and those it makes no pairs with while kinematic
  /// (a living soldier's limbs with other soldiers' bodies).
  int collisionGroup = 0, kinematicIgnoresGroups = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 v);
  void AddForce(glm::vec3 force, ForceMode mode);
  void AddRelativeForce(glm::vec3 force, ForceMode mode);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode);
  void AddTorque(glm::vec3 torque, ForceMode mode);
  void AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier, ForceMode mode);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  /// Applies the settings above after code changed them.
  void apply();
  void setKinematic(bool kinematic);
  void setUseGravity(bool use);
  BodyConstraints constraints;

  BodyId id() const { return id_; }
  PhysicsBody* handle() const;
  static void reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsLayer;
  BodyId id_;
  std::uint64_t user_ = 0;
  unsigned seenVersion_ = ~0u;
  std::size_t listed_ = ~std::size_t{0};  // place in the physics layer's array
};

}  // namespace engine
