/*
 * Keeps one shape in the place in Bullet that its state calls for. The setters for shape, layer,
 * trigger and enabled store the new value and call refresh, which moves the collider between
 * placements, while setPose shifts it where it is. Its body reads placed_ when it rebuilds its
 * shape, so placed_ is updated before rebuildShape is called. Colliders with their own object do
 * not move with the body by themselves; the body calls followBody for them.
 */
#include "engine/physics/PhysicsCollider.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/WorldCore.h"

namespace engine {

PhysicsCollider::PhysicsCollider(WorldCore& core, ColliderId id, std::uint64_t serial,
                                 const ColliderDesc& desc, const ColliderShape& shape,
                                 std::unique_ptr<BuiltShape> built, PhysicsBody* body)
    : core_(core),
      id_(id),
      serial_(serial),
      body_(body),
      shape_(shape),
      built_(std::move(built)),
      position_(desc.position),
      rotation_(desc.rotation),
      layer_(desc.layer),
      trigger_(desc.isTrigger),
      enabled_(desc.enabled),
      material_(desc.material),
      userId_(desc.userId),
      tag_(desc.tag) {
  // A child of a compound has no collision object of its own, so the shape itself carries the way
  // back to the collider.
  built_->shape->setUserPointer(this);
}

PhysicsCollider::~PhysicsCollider() {
  // Only an own object is removed here. A solid collider on a body must first be taken out of that
  // body's shape, which refers to built_.
  if (placed_ == Placement::Own) core_.world.removeCollisionObject(object_.get());
}

BodyId PhysicsCollider::body() const { return body_ ? body_->id() : BodyId{}; }

std::string PhysicsCollider::where() const {
  return "collider " + std::to_string(id_.index) + " (user " + std::to_string(userId_) + ")";
}

bool PhysicsCollider::isLive() const { return enabled_ && (!body_ || body_->isEnabled()); }

PhysicsCollider::Placement PhysicsCollider::wantedPlacement() const {
  // The answer depends on the body's enabled state too, which is why PhysicsBody::setEnabled
  // refreshes each of its colliders.
  if (!isLive()) return Placement::None;
  return body_ && !trigger_ ? Placement::Child : Placement::Own;
}

void PhysicsCollider::refresh() {
  const Placement was = placed_;
  // Taken out before anything is reconfigured, so that adding it again makes Bullet build its
  // pairs with the new layer and flags.
  if (was == Placement::Own) core_.world.removeCollisionObject(object_.get());
  placed_ = wantedPlacement();
  if (placed_ == Placement::Own) {
    configureOwnObject();
    const std::uint32_t group = 1u << layer_;
    core_.world.addCollisionObject(object_.get(), static_cast<int>(group),
                                   static_cast<int>(core_.collisionMaskOf(group)));
  }
  // Both placements matter: a solid collider turned into a trigger goes from Child to Own, and the
  // body has to drop it from its shape. A trigger that only changes layer leaves the body alone.
  if (body_ && (was == Placement::Child || placed_ == Placement::Child)) body_->rebuildShape(true);
  if (!isLive()) core_.contacts.forget(serial_);
}

void PhysicsCollider::configureOwnObject() {
  // Made on first use and kept through later placements; the shape, flags and pose below are set
  // anew each time.
  if (!object_) {
    object_ = std::make_unique<btCollisionObject>();
    WorldCore::own(*object_, *this);
  }
  object_->setCollisionShape(built_->shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Bullet still reports the overlap but does not push the objects apart.
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body is carried along each step like a kinematic object; a static collider
  // stays asleep so Bullet never pairs it with other static geometry.
  flags |= body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object_->setCollisionFlags(flags);
  object_->forceActivationState(body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Set before the object is added, because Bullet computes its broadphase box from this pose.
  object_->setWorldTransform(worldTransform());
}

btTransform PhysicsCollider::localTransform() const {
  // A mesh ignores the centre. For other shapes it turns with the collider: position (0, 1, 0) and
  // centre (0, 0.5, 0) without rotation give (0, 1.5, 0).
  const glm::vec3 center = shape_.type == ShapeType::Mesh ? glm::vec3(0.0f) : shape_.center;
  return toBt(position_, rotation_) * translation(center);
}

btTransform PhysicsCollider::worldTransform() const {
  // Uses the owner's pose, not Bullet's centre-of-mass transform, because position_ is relative to
  // the body's origin.
  return body_ ? body_->ownerTransform() * localTransform() : localTransform();
}

void PhysicsCollider::followBody() {
  // Solid children move with the body's own shape, and static colliders have no body to follow.
  if (placed_ != Placement::Own || !body_) return;
  object_->setWorldTransform(worldTransform());
  core_.world.updateSingleAabb(object_.get());
}

glm::vec3 PhysicsCollider::worldCenter() const { return toGlm(worldTransform().getOrigin()); }

bool PhysicsCollider::setShape(const ColliderShape& shape) {
  const std::string at = where() + " setShape";
  if (body_ && shape.type == ShapeType::Mesh) {
    logWarning("physics: " + at + ": refused, triangle meshes are for static colliders only");
    return false;
  }
  // Checking and building finish before any member changes, so a refusal leaves the old shape
  // working. shape_ then holds the checked copy, not the argument.
  const std::optional<ColliderShape> checked = sanitizeShape(shape, at);
  if (!checked) return false;
  std::unique_ptr<BuiltShape> built = buildShape(*checked, at);
  if (!built) return false;
  built->shape->setUserPointer(this);
  // The old shape stays alive until Bullet no longer refers to it.
  std::unique_ptr<BuiltShape> old = std::exchange(built_, std::move(built));
  shape_ = *checked;
  refresh();
  return true;
}

void PhysicsCollider::setLayer(int layer) {
  // The layer is used as a shift count on 32-bit masks, where a count outside 0 to 31 is
  // undefined.
  if (layer < 0 || layer >= kLayerCount) {
    logWarning("physics: " + where() + " setLayer: " + std::to_string(layer) +
               " is outside 0..31, ignored");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  refresh();
}

void PhysicsCollider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  refresh();
}

void PhysicsCollider::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  refresh();
}

bool PhysicsCollider::setPose(glm::vec3 position, glm::quat rotation) {
  const std::string at = where() + " setPose";
  if (!acceptFinite(at, "position", position) || !acceptRotation(at, rotation)) return false;
  position_ = position;
  rotation_ = rotation;
  // Moving a solid child also moves the body's centre of mass, so the shape is rebuilt. Its layer
  // is unchanged, so no re-filtering is asked for. A collider that is not placed just stores the
  // pose for its next refresh.
  if (placed_ == Placement::Child) {
    body_->rebuildShape(false);
  } else if (placed_ == Placement::Own) {
    object_->setWorldTransform(worldTransform());
    core_.world.updateSingleAabb(object_.get());
  }
  return true;
}

}  // namespace engine
