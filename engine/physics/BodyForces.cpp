// Forces, torques and explosion pushes on a body, in the four force modes.
#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// Force and Impulse depend on the body's mass; Acceleration and VelocityChange do not. Kinematic
// bodies are left alone and are not woken.
void PhysicsBody::addForce(glm::vec3 force, ForceMode mode) {
  if (!accepts("addForce", force) || kinematic_) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by the mass when it integrates, so multiplying here cancels it: 10 on a body
    // of mass 4 is applied as 40.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Set directly, so the linear factor must be applied by hand to keep locked axes still.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  // Applying a force does not wake a sleeping Bullet body, and a sleeping body does not move.
  body_->activate();
}

void PhysicsBody::addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (!accepts("addForceAtPosition", force) || !accepts("addForceAtPosition", position) || kinematic_)
    return;
  // Bullet expects the offset from the centre of mass in world axes, not a world position.
  const btVector3 arm = toBt(position) - body_->getCenterOfMassPosition();
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    case ForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
  }
  body_->activate();
}

void PhysicsBody::addTorque(glm::vec3 torque, ForceMode mode) {
  if (!accepts("addTorque", torque) || kinematic_) return;
  const btVector3 t = toBt(torque);
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    // The transposed basis turns t into body axes, where the inertia is a plain per-axis product,
    // and basis turns the result back. Unrotated, with inertia (1, 2, 4), t = (0, 3, 0) gives
    // torque (0, 6, 0).
    case ForceMode::Acceleration:
      // An angular acceleration: the torque that gives it is the world inertia times it.
      body_->applyTorque(basis * ((basis.transpose() * t) * body_->getLocalInertia()));
      break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      clampAngularVelocity();
      break;
  }
  body_->activate();
}

void PhysicsBody::addExplosionForce(float force, glm::vec3 center, float radius,
                                    float upwardsModifier, ForceMode mode) {
  // The three numbers are packed into a vector only to share one check.
  if (!accepts("addExplosionForce", glm::vec3(force, radius, upwardsModifier)) ||
      !accepts("addExplosionForce", center) || kinematic_)
    return;
  btVector3 low, high;
  body_->getAabb(low, high);
  // The point of the body's world bounding box closest to the centre; a centre inside the box is
  // its own nearest point, at distance 0.
  const glm::vec3 nearest = glm::clamp(center, toGlm(low), toGlm(high));
  const float distance = glm::length(nearest - center);
  if (radius > 0.0f && distance >= radius) return;
  // Falls off linearly: force 100, radius 10 and distance 4 give 60. A radius of 0 or less means
  // full strength at any distance.
  const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  // Lowering the origin tilts the push upwards; the falloff above still uses the real centre.
  const glm::vec3 origin = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 direction = nearest - origin;
  // From inside the bounds (or right at them) push through the centre of mass, else straight up.
  if (glm::length(direction) < 1e-5f) direction = worldCenterOfMass() - origin;
  if (glm::length(direction) < 1e-5f) direction = glm::vec3(0.0f, 1.0f, 0.0f);
  addForceAtPosition(glm::normalize(direction) * strength, nearest, mode);
}

}  // namespace engine
