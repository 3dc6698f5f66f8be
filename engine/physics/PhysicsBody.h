#pragma once
// A rigid body of the physics world. Its colliders give it shape (several make a compound); its
// centre of mass is their volume-weighted centre, so create joints after the colliders. Owned by PhysicsWorld; reach it through
// PhysicsWorld::body(id) each time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsCollider;
class WorldCore;

class PhysicsBody {
 public:
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyId id() const { return id_; }
  std::uint64_t userId() const { return userId_; }
  void setUserId(std::uint64_t id) { userId_ = id; }
  /// Its colliders, in creation order.
  std::vector<ColliderId> colliders() const;

  float mass() const { return mass_; }
  bool setMass(float mass);  // > 0
  /// A kinematic body is moved only by setPose (the owner writes it every step); it pushes
  /// dynamic bodies and ignores forces.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  /// See BodyDesc::group and kinematicIgnores.
  std::uint32_t group() const { return group_; }
  std::uint32_t kinematicIgnores() const { return kinematicIgnores_; }
  void setGroups(std::uint32_t group, std::uint32_t kinematicIgnores);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  /// Drag slows the velocity by drag × step length per step, as a fraction (0: none).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  const BodyConstraints& constraints() const { return constraints_; }
  void setConstraints(const BodyConstraints& constraints);
  /// With interpolation on, interpolatedPosition/Rotation blend the last two steps for drawing.
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }
  /// Sweeps fast movers so they cannot pass through thin geometry in one step.
  bool continuousCollision() const { return continuous_; }
  void setContinuousCollision(bool on);
  /// A disabled body leaves the world with its colliders and joints (no exit events).
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  /// The owner's pose (the body's origin, not its centre of mass).
  glm::vec3 position() const;
  glm::quat rotation() const;
  /// Teleports a dynamic body (velocity kept); for a kinematic body, the pose to reach by the
  /// end of the next step, so what it pushes gets the right velocity.
  bool setPose(glm::vec3 position, glm::quat rotation);
  /// The pose blended from the previous step (alpha 0) to the last (alpha 1).
  glm::vec3 interpolatedPosition(float alpha) const;
  glm::quat interpolatedRotation(float alpha) const;
  glm::vec3 worldCenterOfMass() const;

  /// Setting velocities or adding forces does nothing on a kinematic body; false only when the
  /// value is refused.
  glm::vec3 velocity() const;
  bool setVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;
  bool setAngularVelocity(glm::vec3 radiansPerSecond);
  /// Velocity of a world point moving with the body.
  glm::vec3 pointVelocity(glm::vec3 point) const;

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  /// A push away from `center` at the point of the body's bounds nearest to it, of strength
  /// `force` × (1 − distance / radius): nothing at or beyond `radius` (radius ≤ 0: no fall-off).
  /// The direction is taken from `center` lowered by `upwardsModifier`, which lifts the push.
  void addExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

 private:
  friend class WorldCore;
  friend class PhysicsCollider;

  PhysicsBody(WorldCore& core, BodyId id, const BodyDesc& desc);
  std::string where() const;
  bool accepts(const char* operation, glm::vec3 value) const;
  bool hasShape() const;
  /// The Bullet transform of the owner's pose (centre of mass taken out).
  btTransform ownerTransform() const;
  void placeOwner(const btTransform& owner, bool teleport);
  /// Rebuilds the compound from its solid colliders, the centre of mass and the mass
  /// properties; with `refilter`, puts the body back in the world so its pairs are re-filtered.
  void rebuildShape(bool refilter);
  void applyMotionType();
  void applyMassProperties();
  void applyFactors();
  void applyContinuousCollision();
  void reinsert();
  /// Before a step: remember the pose and velocity, apply drag.
  void beginStep(float dt);
  /// After a step: undo a non-finite result, apply the limits, carry trigger colliders along.
  void endStep();
  void clampAngularVelocity();
  void carryTriggers();

  WorldCore& core_;
  BodyId id_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<PhysicsCollider*> colliders_;  // each removes itself before it is destroyed
  glm::vec3 centerOfMass_{0.0f};             // in the owner's frame
  std::uint32_t solidLayers_ = 0;
  float mass_;
  bool kinematic_;
  std::uint32_t group_;
  std::uint32_t kinematicIgnores_;
  bool useGravity_;
  float drag_;
  float angularDrag_;
  float maxAngularVelocity_;
  BodyConstraints constraints_;
  bool interpolate_;
  bool continuous_;
  bool enabled_ = true;
  bool inWorld_ = false;
  bool listedMoving_ = false;  // in WorldCore::movingKinematic
  std::uint64_t userId_;
  glm::vec3 previousPosition_;
  glm::quat previousRotation_;
  glm::vec3 stepStartVelocity_{0.0f};
};

}  // namespace engine
