/*
 * Wraps one Bullet rigid body and keeps it in step with the settings held in the fields. Bullet
 * places a body by its centre of mass while callers speak of the owner's origin, so poses pass
 * through ownerTransform on the way out and placeOwner on the way in. Changes to solid colliders
 * meet in rebuildShape, which renews the shape, centre of mass, mass properties and sweep limits,
 * then restores the owner's pose. beginStep has to run before the simulation step and endStep
 * after it, because endStep falls back on the pose that beginStep recorded.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/WorldCore.h"

namespace engine {

PhysicsBody::PhysicsBody(WorldCore& core, BodyId id, const BodyDesc& desc)
    : core_(core),
      id_(id),
      mass_(desc.mass),
      kinematic_(desc.isKinematic),
      group_(desc.group),
      kinematicIgnores_(desc.kinematicIgnores),
      useGravity_(desc.useGravity),
      drag_(desc.drag),
      angularDrag_(desc.angularDrag),
      maxAngularVelocity_(desc.maxAngularVelocity),
      constraints_(desc.constraints),
      interpolate_(desc.interpolate),
      continuous_(desc.continuousCollision),
      userId_(desc.userId),
      previousPosition_(desc.position),
      previousRotation_(desc.rotation) {
  // The rigid body keeps raw pointers to the compound and the motion state, so both are made
  // before it.
  compound_ = std::make_unique<btCompoundShape>();
  motion_ = std::make_unique<btDefaultMotionState>(toBt(desc.position, desc.rotation));
  btRigidBody::btRigidBodyConstructionInfo info(mass_, motion_.get(), compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
  WorldCore::own(*body_, *this);
  // Drag is applied before each step in our own terms, not as Bullet's damping.
  body_->setDamping(0.0f, 0.0f);
  applyMotionType();
  setUseGravity(useGravity_);
  applyContinuousCollision();
  // Comes last, so the body enters the world with its flags, mass and gravity already set. It has
  // no colliders yet and solidLayers_ is still 0.
  reinsert();
}

PhysicsBody::~PhysicsBody() {
  // The world holds a raw pointer, so the body leaves it before body_ is freed.
  if (inWorld_) core_.world.removeRigidBody(body_.get());
}

std::string PhysicsBody::where() const {
  return "body " + std::to_string(id_.index) + " (user " + std::to_string(userId_) + ")";
}

bool PhysicsBody::accepts(const char* operation, glm::vec3 value) const {
  // The short circuit means the message text is built only for a bad value.
  return isFinite(value) || acceptFinite(where() + " " + operation, "a non-finite value", value);
}

std::vector<ColliderId> PhysicsBody::colliders() const {
  std::vector<ColliderId> ids;
  for (const PhysicsCollider* c : colliders_) ids.push_back(c->id());
  return ids;
}

bool PhysicsBody::hasShape() const {
  // When a lone collider's shape is used directly the compound stays empty, so a shape other than
  // the compound also counts.
  return body_->getCollisionShape() != compound_.get() || compound_->getNumChildShapes() > 0;
}

btTransform PhysicsBody::ownerTransform() const {
  // The shift is applied on the right, in the body's own axes. With a centre of mass of (0, 1, 0)
  // and no rotation, a Bullet origin of (5, 3, 0) gives an owner at (5, 2, 0).
  return body_->getWorldTransform() * translation(-centerOfMass_);
}

void PhysicsBody::placeOwner(const btTransform& owner, bool teleport) {
  const btTransform t = owner * translation(centerOfMass_);
  body_->setWorldTransform(t);
  // Bullet reads a kinematic body's pose from its motion state at each step, so setting the world
  // transform alone would be undone.
  motion_->setWorldTransform(t);
  // A kinematic body keeps its last-step transform: Bullet derives its velocity from the move.
  if (teleport) body_->setInterpolationWorldTransform(t);
  // Refreshes the broadphase box now, so a query made before the next step finds the body in its
  // new place.
  if (inWorld_) core_.world.updateSingleAabb(body_.get());
  // The flag keeps the id from being listed twice when the body is placed several times.
  if (kinematic_ && !listedMoving_) {
    listedMoving_ = true;
    core_.movingKinematic.push_back(id_);
  }
  carryTriggers();
}

void PhysicsBody::rebuildShape(bool refilter) {
  // Read before centerOfMass_ changes: with the new centre, the same Bullet transform would mean a
  // different owner pose and the body would jump.
  const btTransform owner = ownerTransform();
  while (compound_->getNumChildShapes() > 0)
    compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  std::vector<const PhysicsCollider*> solid;
  glm::vec3 weighted(0.0f), plain(0.0f);
  float volume = 0.0f;
  solidLayers_ = 0;
  for (const PhysicsCollider* c : colliders_) {
    // Triggers and colliders that are not live add no mass, volume or layer. placed_ must
    // therefore be current before this runs, as PhysicsCollider::refresh ensures.
    if (c->placed_ != PhysicsCollider::Placement::Child) continue;
    solid.push_back(c);
    const glm::vec3 center = toGlm(c->localTransform().getOrigin());
    const float v = shapeVolume(c->shape_);
    weighted += center * v;
    plain += center;
    volume += v;
    // One bit per layer in use: solid colliders on layers 2 and 5 give 0x24.
    solidLayers_ |= 1u << c->layer_;
  }
  // Volume 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3. Shapes without volume
  // fall back to the plain average of their centres, and a body with no solid collider uses its
  // origin.
  centerOfMass_ = volume > 0.0f    ? weighted / volume
                  : !solid.empty() ? plain / static_cast<float>(solid.size())
                                   : glm::vec3(0.0f);
  // A lone collider centred on the body is its shape as it is: cheaper than a compound, and
  // Bullet's compound drops a contact that is exactly touching when its children change.
  btCollisionShape* shape = compound_.get();
  if (solid.size() == 1) {
    // With one collider the centre of mass is that collider's own centre, so the offset cancels
    // and the rotation decides. A w of 1 or -1 both mean no turn; a quarter turn has w near 0.707
    // and needs the compound.
    const btTransform child = translation(-centerOfMass_) * solid[0]->localTransform();
    const btQuaternion turn = child.getRotation();
    if (child.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(turn.w()) - 1.0f) < 1e-6f)
      shape = solid[0]->built_->shape.get();
  }
  if (shape == compound_.get())
    for (const PhysicsCollider* c : solid)
      compound_->addChildShape(translation(-centerOfMass_) * c->localTransform(), c->built_->shape.get());
  // Compared before the new shape is set, since afterwards the two would always match.
  const bool swapped = shape != body_->getCollisionShape();
  // The mass properties and sweep limits below are computed from the shape the body holds, so it
  // is set first.
  body_->setCollisionShape(shape);
  applyMassProperties();
  applyContinuousCollision();
  placeOwner(owner, !kinematic_);
  // A new shape object needs new collision algorithms: Bullet makes them when the body re-enters.
  if (refilter || swapped) reinsert();
}

void PhysicsBody::reinsert() {
  // Taking the body out drops its broadphase pairs, and adding it again makes Bullet filter them
  // afresh with the current layers. A disabled body is only taken out.
  if (inWorld_) core_.world.removeRigidBody(body_.get());
  inWorld_ = enabled_;
  if (!enabled_) return;
  core_.world.addRigidBody(body_.get(), static_cast<int>(solidLayers_),
                           static_cast<int>(core_.collisionMaskOf(solidLayers_)));
}

void PhysicsBody::applyMotionType() {
  int flags = body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags = kinematic_ ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                     : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  body_->setCollisionFlags(flags);
  applyMassProperties();
  // Speed from before the change is dropped, so a body turned dynamic starts at rest instead of
  // keeping the velocity of its last kinematic move.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // The forced call is needed because Bullet's plain setter will not leave DISABLE_DEACTIVATION.
  body_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body_->setDeactivationTime(0.0f);
}

void PhysicsBody::applyMassProperties() {
  if (kinematic_) {
    // Bullet treats zero mass as immovable. mass_ keeps the real value for when the body turns
    // dynamic again.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    // Without a collider yet, the inertia of a half-metre ball keeps the body well-behaved.
    btVector3 inertia(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
    // A solid ball has inertia 0.4 × m × r², which at r = 0.5 is the 0.1 × m above; a real shape
    // overwrites it.
    if (hasShape()) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  // setMassProps changes only the local inertia; this derives the world-space one from it and the
  // current rotation.
  body_->updateInertiaTensor();
  applyFactors();
}

void PhysicsBody::applyFactors() {
  const BodyConstraints& c = constraints_;
  const auto free = [](bool frozen) { return frozen ? 0.0f : 1.0f; };
  // Bullet multiplies motion by these factors along world axes, so a frozen axis does not turn
  // with the body.
  body_->setLinearFactor(btVector3(free(c.freezePositionX), free(c.freezePositionY), free(c.freezePositionZ)));
  body_->setAngularFactor(btVector3(free(c.freezeRotationX), free(c.freezeRotationY), free(c.freezeRotationZ)));
}

void PhysicsBody::applyContinuousCollision() {
  // A threshold of zero switches Bullet's sweep off, which is what a body without a shape or
  // without continuous collision gets.
  float threshold = 0.0f, radius = 0.0f;
  if (continuous_ && hasShape()) {
    btVector3 low, high;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // Half-extents of 0.1, 0.5 and 0.5 give a threshold of 0.05 and a sphere radius of 0.08,
    // smaller than the thinnest side.
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // Sweep once a step moves the body by more than half its thinnest half-extent.
    threshold = 0.5f * smallest;
    radius = 0.8f * smallest;
  }
  body_->setCcdMotionThreshold(threshold);
  body_->setCcdSweptSphereRadius(radius);
}

bool PhysicsBody::setMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
  // isFinite then catches infinity.
  if (!(mass > 0.0f) || !isFinite(mass)) {
    logWarning("physics: " + where() + " setMass: refused " + std::to_string(mass) +
               ", mass must be a positive number");
    return false;
  }
  mass_ = mass;
  applyMassProperties();
  return true;
}

void PhysicsBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  applyMotionType();
  // Whether its pairs may touch depends on it being dynamic; Bullet also files it anew.
  rebuildShape(true);
}

void PhysicsBody::setGroups(std::uint32_t group, std::uint32_t kinematicIgnores) {
  if (group == group_ && kinematicIgnores == kinematicIgnores_) return;
  group_ = group;
  kinematicIgnores_ = kinematicIgnores;
  rebuildShape(true);
}

void PhysicsBody::setUseGravity(bool use) {
  useGravity_ = use;
  const int flags = body_->getFlags();
  // Without the flag, Bullet would give the body the world's gravity again whenever reinsert adds
  // it.
  body_->setFlags(use ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
  body_->setGravity(use ? toBt(core_.gravity()) : btVector3(0, 0, 0));
}

void PhysicsBody::setDrag(float drag) {
  // A non-finite value leaves the old drag in place, while a negative one becomes 0.
  if (acceptFinite(where() + " setDrag", "drag", drag)) drag_ = std::max(0.0f, drag);
}

void PhysicsBody::setAngularDrag(float drag) {
  if (acceptFinite(where() + " setAngularDrag", "drag", drag)) angularDrag_ = std::max(0.0f, drag);
}

void PhysicsBody::setMaxAngularVelocity(float radiansPerSecond) {
  if (acceptFinite(where() + " setMaxAngularVelocity", "speed", radiansPerSecond))
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void PhysicsBody::setConstraints(const BodyConstraints& constraints) {
  constraints_ = constraints;
  applyFactors();
  // Stops motion along newly frozen axes at once: (3, 2, 0) with y frozen becomes (3, 0, 0).
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void PhysicsBody::setContinuousCollision(bool on) {
  continuous_ = on;
  applyContinuousCollision();
}

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // enabled_ is already false, so this takes the joints out while the body is still in the world.
  // On enabling, they go in only after the body is back.
  if (!enabled) core_.placeJoints(id_);
  for (PhysicsCollider* c : std::vector<PhysicsCollider*>(colliders_)) c->refresh();
  // Needed even after the refreshes: a body without solid colliders is not rebuilt by them and
  // would never enter or leave the world.
  rebuildShape(true);
  if (enabled) core_.placeJoints(id_);
}

glm::vec3 PhysicsBody::position() const { return toGlm(ownerTransform().getOrigin()); }

// The centre-of-mass shift is a pure translation, so Bullet's rotation is already the owner's.
glm::quat PhysicsBody::rotation() const { return toGlm(body_->getWorldTransform().getRotation()); }

bool PhysicsBody::setPose(glm::vec3 position, glm::quat rotation) {
  const std::string at = where() + " setPose";
  if (!acceptFinite(at, "position", position) || !acceptRotation(at, rotation)) return false;
  placeOwner(toBt(position, rotation), !kinematic_);
  // Moving the previous pose along keeps interpolation from drawing a slide between the old place
  // and the new one.
  if (!kinematic_) {
    previousPosition_ = position;
    previousRotation_ = rotation;
    body_->activate(true);
  }
  return true;
}

glm::vec3 PhysicsBody::interpolatedPosition(float alpha) const {
  if (!interpolate_) return position();
  // From x = 2 to x = 4, an alpha of 0.25 gives 2.5; values outside 0 to 1 stop at the ends.
  return glm::mix(previousPosition_, position(), std::clamp(alpha, 0.0f, 1.0f));
}

glm::quat PhysicsBody::interpolatedRotation(float alpha) const {
  if (!interpolate_) return rotation();
  return glm::slerp(previousRotation_, rotation(), std::clamp(alpha, 0.0f, 1.0f));
}

glm::vec3 PhysicsBody::worldCenterOfMass() const { return toGlm(body_->getCenterOfMassPosition()); }

glm::vec3 PhysicsBody::velocity() const { return toGlm(body_->getLinearVelocity()); }

glm::vec3 PhysicsBody::angularVelocity() const { return toGlm(body_->getAngularVelocity()); }

bool PhysicsBody::setVelocity(glm::vec3 velocity) {
  if (!accepts("setVelocity", velocity)) return false;
  if (kinematic_) return true;  // a kinematic body's velocity comes from its moves
  body_->setLinearVelocity(toBt(velocity) * body_->getLinearFactor());
  body_->activate();
  return true;
}

bool PhysicsBody::setAngularVelocity(glm::vec3 radiansPerSecond) {
  if (!accepts("setAngularVelocity", radiansPerSecond)) return false;
  if (kinematic_) return true;
  body_->setAngularVelocity(toBt(radiansPerSecond) * body_->getAngularFactor());
  clampAngularVelocity();
  body_->activate();
  return true;
}

glm::vec3 PhysicsBody::pointVelocity(glm::vec3 point) const {
  // Bullet wants the offset from the centre of mass in world axes and adds angular velocity ×
  // offset. Spinning at 2 rad/s about z, a point 3 along x gains 6 along y.
  return toGlm(body_->getVelocityInLocalPoint(toBt(point) - body_->getCenterOfMassPosition()));
}

bool PhysicsBody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::sleep() {
  if (kinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::wakeUp() {
  if (!kinematic_) body_->activate(true);
}

void PhysicsBody::beginStep(float dt) {
  if (!inWorld_) return;
  previousPosition_ = position();
  previousRotation_ = rotation();
  stepStartVelocity_ = velocity();
  // The pose is recorded even for sleeping bodies, because endStep and interpolation use it; only
  // drag and the speed limit are skipped.
  if (kinematic_ || isSleeping()) return;
  // Drag 2 with a 0.02 s step keeps 0.96 of the velocity. The floor at 0 stops a large drag from
  // reversing the motion.
  if (drag_ > 0.0f)
    body_->setLinearVelocity(body_->getLinearVelocity() * std::max(0.0f, 1.0f - dt * drag_));
  if (angularDrag_ > 0.0f)
    body_->setAngularVelocity(body_->getAngularVelocity() * std::max(0.0f, 1.0f - dt * angularDrag_));
  clampAngularVelocity();
}

void PhysicsBody::endStep() {
  if (!inWorld_) return;
  if (!isFinite(body_->getWorldTransform()) || !isFinite(body_->getLinearVelocity()) ||
      !isFinite(body_->getAngularVelocity())) {
    logWarning("physics: " + where() +
               ": the step gave a non-finite pose or velocity; put back where it was and stopped");
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Restores the pose from beginStep and carries the triggers too, so the early return misses
    // nothing.
    placeOwner(toBt(previousPosition_, previousRotation_), true);
    return;
  }
  if (!kinematic_) {
    // Removes any velocity the step left on frozen axes.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
    clampAngularVelocity();
  }
  carryTriggers();
}

void PhysicsBody::clampAngularVelocity() {
  const btVector3 w = body_->getAngularVelocity();
  const float speed = w.length();
  // Scaling the whole vector keeps the spin axis: (0, 6, 8) with a limit of 5 becomes (0, 3, 4). A
  // limit of 0 stops the spin.
  if (speed > maxAngularVelocity_ && speed > 0.0f) body_->setAngularVelocity(w * (maxAngularVelocity_ / speed));
}

void PhysicsBody::carryTriggers() {
  for (PhysicsCollider* c : colliders_) c->followBody();
}

}  // namespace engine
