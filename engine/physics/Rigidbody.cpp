/*
 * Passes a component's settings and commands on to a simulated body that belongs to the physics
 * layer. The component keeps just an id; the calls that touch the body fetch it afresh through
 * handle(), which flushes the layer first. Mass, drag and the like are plain fields, so code that
 * changes them calls apply() to push them, while setKinematic and setUseGravity store and push in
 * one go. With no body to reach, setters and forces have no effect on the simulation and getters
 * answer zero or false.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  // These are bound as plain members, so a write through them runs no code of this class.
  // Velocities are properties because they live in the body and have no field here.
  t.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("interpolate", &Rigidbody::interpolate)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .field("collisionGroup", &Rigidbody::collisionGroup)
      .field("kinematicIgnoresGroups", &Rigidbody::kinematicIgnoresGroups)
      .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
      .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
      .method("AddForce", &Rigidbody::AddForce)
      .method("AddTorque", &Rigidbody::AddTorque)
      .method("AddExplosionForce", &Rigidbody::AddExplosionForce)
      .method("Sleep", &Rigidbody::Sleep)
      .method("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::onEnable() {
  if (auto* layer = world().service<PhysicsLayer>()) layer->add(*this);
}
void Rigidbody::onDisable() {
  if (auto* layer = world().service<PhysicsLayer>()) layer->remove(*this);
}
void Rigidbody::onDestroy() { onDisable(); }

// This class never writes id_; the layer can, as a friend, so it is read after flush() to pick up
// whatever that call set. The result may be null, and callers here fetch it again each time
// instead of keeping it.
PhysicsBody* Rigidbody::handle() const {
  auto* layer = world().service<PhysicsLayer>();
  if (!layer) return nullptr;
  layer->flush();
  return layer->world().body(id_);
}

void Rigidbody::apply() {
  PhysicsBody* b = handle();
  if (!b) return;
  b->setMass(mass);
  b->setDrag(drag);
  b->setAngularDrag(angularDrag);
  b->setMaxAngularVelocity(maxAngularVelocity);
  b->setUseGravity(useGravity);
  b->setKinematic(isKinematic);
  b->setInterpolate(interpolate);
  b->setContinuousCollision(collisionDetectionMode == CollisionDetection::Continuous);
  // Works on a copy so that freezeRotation only adds to the constraints. With just X frozen in
  // constraints, freezeRotation sends X, Y and Z; clearing it and applying again sends X alone.
  BodyConstraints c = constraints;
  if (freezeRotation) c.freezeRotationX = c.freezeRotationY = c.freezeRotationZ = true;
  b->setConstraints(c);
  // The casts keep the bit pattern, so a field of -1 sets all 32 bits.
  b->setGroups(static_cast<std::uint32_t>(collisionGroup), static_cast<std::uint32_t>(kinematicIgnoresGroups));
}

void Rigidbody::setKinematic(bool kinematic) {
  // The field is stored even when there is no body, and a later apply() then sends the same value
  // instead of undoing this one.
  isKinematic = kinematic;
  if (PhysicsBody* b = handle()) b->setKinematic(kinematic);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity = use;
  if (PhysicsBody* b = handle()) b->setUseGravity(use);
}

glm::vec3 Rigidbody::velocity() const {
  PhysicsBody* b = handle();
  return b ? b->velocity() : glm::vec3(0);
}
// Without a body the value is dropped, not kept for later.
void Rigidbody::setVelocity(glm::vec3 v) {
  if (PhysicsBody* b = handle()) b->setVelocity(v);
}
glm::vec3 Rigidbody::angularVelocity() const {
  PhysicsBody* b = handle();
  return b ? b->angularVelocity() : glm::vec3(0);
}
void Rigidbody::setAngularVelocity(glm::vec3 v) {
  if (PhysicsBody* b = handle()) b->setAngularVelocity(v);
}
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (PhysicsBody* b = handle()) b->addForce(force, mode);
}
// Turns the force by the object's rotation first: for an object turned 90 degrees about Y, a force
// of (0, 0, 1) is applied as (1, 0, 0).
void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (PhysicsBody* b = handle()) b->addForceAtPosition(force, position, mode);
}
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (PhysicsBody* b = handle()) b->addTorque(torque, mode);
}
void Rigidbody::AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (PhysicsBody* b = handle()) b->addExplosionForce(force, center, radius, upwardsModifier, mode);
}
void Rigidbody::Sleep() {
  if (PhysicsBody* b = handle()) b->sleep();
}
void Rigidbody::WakeUp() {
  if (PhysicsBody* b = handle()) b->wakeUp();
}
bool Rigidbody::IsSleeping() const {
  PhysicsBody* b = handle();
  // False also means that there is no body, so it does not prove that one is awake.
  return b && b->isSleeping();
}

}  // namespace engine
