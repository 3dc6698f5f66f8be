/*
 * Forwards the public physics interface to WorldCore, which holds the Bullet world, the handle
 * tables and the contact records. Little is decided here: gravity and step lengths are checked,
 * and handles are resolved, before the core is used.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldCore.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : core_(std::make_unique<WorldCore>()) {}
// Defined here, where WorldCore is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) { return core_->createCollider(desc); }
void PhysicsWorld::destroyCollider(ColliderId id) { core_->destroyCollider(id); }
PhysicsCollider* PhysicsWorld::collider(ColliderId id) const { return core_->colliders.get(id); }

BodyId PhysicsWorld::createBody(const BodyDesc& desc) { return core_->createBody(desc); }
void PhysicsWorld::destroyBody(BodyId id) { core_->destroyBody(id); }
PhysicsBody* PhysicsWorld::body(BodyId id) const { return core_->bodies.get(id); }

JointId PhysicsWorld::createHingeJoint(const HingeJointDesc& desc) { return core_->createHinge(desc); }
JointId PhysicsWorld::createConeTwistJoint(const ConeTwistJointDesc& desc) {
  return core_->createConeTwist(desc);
}
void PhysicsWorld::destroyJoint(JointId id) { core_->destroyJoint(id); }
bool PhysicsWorld::hasJoint(JointId id) const { return core_->joints.get(id) != nullptr; }

glm::vec3 PhysicsWorld::gravity() const { return core_->gravity(); }
void PhysicsWorld::setGravity(glm::vec3 gravity) {
  if (acceptFinite("setGravity", "gravity", gravity)) core_->setGravity(gravity);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) { core_->setLayerCollision(a, b, collide); }
bool PhysicsWorld::layersCollide(int a, int b) const { return core_->layersCollide(a, b); }
bool PhysicsWorld::mayTouch(ColliderId a, ColliderId b) const {
  const PhysicsCollider* ca = core_->colliders.get(a);
  const PhysicsCollider* cb = core_->colliders.get(b);
  // A handle that no longer resolves gives false, and the short circuit keeps a null pointer from
  // being dereferenced.
  return ca && cb && core_->collidersMayTouch(*ca, *cb);
}

std::size_t PhysicsWorld::pairCount() const {
  return static_cast<std::size_t>(core_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::ignoreCollision(ColliderId a, ColliderId b, bool ignore) {
  core_->ignoreCollision(a, b, ignore);
}
bool PhysicsWorld::isCollisionIgnored(ColliderId a, ColliderId b) const { return core_->isIgnored(a, b); }

void PhysicsWorld::step(float dt) {
  // The negated comparison catches NaN along with 0 and negative values, and isFinite catches
  // infinity. A refused step leaves the events of the previous step in place.
  if (!(dt > 0.0f) || !isFinite(dt)) {
    logWarning("physics: step: refused a step length of " + std::to_string(dt) + " s");
    return;
  }
  core_->step(dt);
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
  return core_->contacts.triggerEvents();
}

const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const {
  return core_->contacts.collisionEvents();
}

// The event must come from the last step, since its indices refer to the current contact list. The
// span is a view into that list, not a copy.
std::span<const ContactPoint> PhysicsWorld::contacts(const CollisionEvent& event) const {
  const std::vector<ContactPoint>& points = core_->contacts.contactPoints();
  // Widening before adding keeps the sum from wrapping at 32 bits where size_t is 64 bits wide. A
  // range of 4 points from index 8 needs at least 12 stored points; otherwise the result is empty.
  if (std::size_t(event.firstContact) + event.contactCount > points.size()) return {};
  return std::span<const ContactPoint>(points).subspan(event.firstContact, event.contactCount);
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const { return core_->world; }

}  // namespace engine
