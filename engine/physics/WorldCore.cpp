/*
 * Keeps the Bullet world: creates and destroys colliders and bodies, decides which of them may
 * touch, and steps the simulation. Bullet objects point back to their collider or body, and the
 * pair callbacks follow those pointers to end in collidersMayTouch. That test reads layer masks
 * and ignored pairs held here, so the methods that change them also refresh what was filtered
 * under the old rules. A step prepares the bodies, gives moved kinematic ones a velocity,
 * simulates once, finishes the bodies and then gathers contacts.
 */
#include "engine/physics/WorldCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Gives the same key in either order: indices 7 and 3 both ways make (3 << 32) | 7. Generations
// are left out, so entries must be erased before a slot is reused.
std::uint64_t pairKey(ColliderId a, ColliderId b) {
  const std::uint64_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
  return (lo << 32) | hi;
}

bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

bool isDynamic(const PhysicsBody* body) { return body && !body->isKinematic(); }

// A kinematic body keeps out of the pairs of the groups it ignores.
bool keepsOut(const PhysicsBody* a, const PhysicsBody* b) {
  // Looks in one direction only, so callers ask both ways round. If a ignores groups 6 and b is in
  // group 4, the common bit 4 keeps them apart; a body in group 0 is never ignored.
  return a && b && a->isKinematic() && (a->kinematicIgnores() & b->group()) != 0;
}

/// Whether f holds for any collider an object stands for: itself, or a body's solid ones.
template <class F>
bool anyCollider(const btCollisionObject* object, F&& f) {
  if (object->getUserIndex() == kColliderObject)
    return f(*static_cast<const PhysicsCollider*>(object->getUserPointer()));
  if (object->getUserIndex() != kBodyObject) return false;
  const btCollisionShape* shape = object->getCollisionShape();
  // A body with a single plain shape carries its collider on that shape; with a compound, each
  // child carries its own.
  if (!shape->isCompound()) return f(*static_cast<const PhysicsCollider*>(shape->getUserPointer()));
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (const auto* c = static_cast<const PhysicsCollider*>(compound->getChildShape(i)->getUserPointer()))
      if (f(*c)) return true;
  return false;
}

}  // namespace

// Bullet asks this before it stores an overlapping pair, so a refusal here saves the narrow phase
// any work on it.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return core_.objectsMayTouch(static_cast<const btCollisionObject*>(a->m_clientObject),
                               static_cast<const btCollisionObject*>(b->m_clientObject));
}

WorldCore::WorldCore() {
  layerMasks_.fill(kAllLayers);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(toBt(gravity_));
  // Static colliders are re-boxed when they move; sweeping a thousand of them each step is waste.
  world.setForceUpdateAllAabbs(false);
  // Bullet offers these two hooks only as process-wide pointers. Both functions are stateless:
  // they read everything from the colliders that the shapes and objects point back to.
  gCompoundChildShapePairCallback = &WorldCore::childShapesMayTouch;
  gContactAddedCallback = &WorldCore::combineMaterials;
}

WorldCore::~WorldCore() {
  // ids() returns a copy, so the loops may erase as they go. Joints go before the bodies they
  // connect, and bodies take their colliders with them, which leaves the last loop the colliders
  // without a body.
  for (JointId id : joints.ids()) destroyJoint(id);
  for (BodyId id : bodies.ids()) destroyBody(id);
  for (ColliderId id : colliders.ids()) destroyCollider(id);
}

// The index and the pointer must be set together: readers choose their static_cast by the index
// alone.
void WorldCore::own(btCollisionObject& object, PhysicsCollider& collider) {
  object.setUserPointer(&collider);
  object.setUserIndex(kColliderObject);
}

void WorldCore::own(btCollisionObject& object, PhysicsBody& body) {
  object.setUserPointer(&body);
  object.setUserIndex(kBodyObject);
}

const PhysicsBody* WorldCore::bodyObject(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyObject
             ? static_cast<const PhysicsBody*>(object->getUserPointer())
             : nullptr;
}

PhysicsCollider* WorldCore::colliderAt(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject)
    return static_cast<PhysicsCollider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return static_cast<PhysicsCollider*>(shape->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int count = compound->getNumChildShapes();
  // An index outside the compound is still clear when there is just one child: -1 resolves to
  // child 0. With three children it could mean any of them, so the answer is null.
  if (childIndex < 0 || childIndex >= count) childIndex = count == 1 ? 0 : -1;
  if (childIndex < 0) return nullptr;
  return static_cast<PhysicsCollider*>(compound->getChildShape(childIndex)->getUserPointer());
}

const PhysicsCollider* WorldCore::colliderOf(const btCollisionObjectWrapper* wrapper) {
  // A compound's child arrives with its own shape; a mesh triangle with a temporary one.
  if (const void* c = wrapper->getCollisionShape()->getUserPointer())
    return static_cast<const PhysicsCollider*>(c);
  // Reached when the shape has no collider of its own. For a collider's own object, such as a
  // static mesh, the index is not looked at.
  return colliderAt(wrapper->getCollisionObject(), wrapper->m_index);
}

bool WorldCore::childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const PhysicsCollider*>(a->getUserPointer());
  const auto* cb = static_cast<const PhysicsCollider*>(b->getUserPointer());
  // With no collider to judge by, this filter lets the shapes through. Otherwise the collider
  // leads to its own world's rules, which lets several worlds share the one process-wide hook.
  if (!ca || !cb) return true;
  return ca->core_.collidersMayTouch(*ca, *cb);
}

bool WorldCore::combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                                 int, const btCollisionObjectWrapper* w1, int, int) {
  const PhysicsCollider* a = colliderOf(w0);
  const PhysicsCollider* b = colliderOf(w1);
  // Leaves the friction and restitution Bullet worked out itself when either side has no collider.
  if (!a || !b) return false;
  const PhysicMaterial& ma = a->material();
  const PhysicMaterial& mb = b->material();
  point.m_combinedFriction =
      combineMaterialValues(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
  point.m_combinedRestitution =
      combineMaterialValues(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

// The rule is the same with a and b swapped. The lookup of ignored pairs comes after the cheaper
// tests and is skipped while there are none.
bool WorldCore::collidersMayTouch(const PhysicsCollider& a, const PhysicsCollider& b) const {
  if (a.body_ && a.body_ == b.body_) return false;
  // One row is enough, because setLayerCollision writes both. For layers 2 and 5 this reads bit 5
  // of row 2.
  if (!((layerMasks_[a.layer_] >> b.layer_) & 1u)) return false;
  if (keepsOut(a.body_, b.body_) || keepsOut(b.body_, a.body_)) return false;
  if (!ignored_.empty() && ignored_.count(pairKey(a.id_, b.id_))) return false;
  // A trigger pair needs a body on one side, and a kinematic one will do. A solid pair needs a
  // dynamic body, so two static or kinematic colliders make no contacts.
  if (a.trigger_ || b.trigger_) return a.body_ || b.body_;
  return isDynamic(a.body_) || isDynamic(b.body_);
}

bool WorldCore::objectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
  // Bodies joined with collision between them off say so through checkCollideWith.
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
  // One permitted pair of colliders lets the whole objects through; childShapesMayTouch then sorts
  // out the children of compounds.
  return anyCollider(a, [&](const PhysicsCollider& ca) {
    return anyCollider(b, [&](const PhysicsCollider& cb) { return collidersMayTouch(ca, cb); });
  });
}

// Joins the rows of the given layers: bits 1 and 3 give row 1 | row 3, and no layers give 0.
std::uint32_t WorldCore::collisionMaskOf(std::uint32_t layers) const {
  std::uint32_t mask = 0;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if ((layers >> layer) & 1u) mask |= layerMasks_[layer];
  return mask;
}

// Checks and builds before taking a slot, so a refusal returns an empty id and leaves the world as
// it was. A description without a body makes a static collider.
ColliderId WorldCore::createCollider(const ColliderDesc& desc) {
  const std::string where = "createCollider (user " + std::to_string(desc.userId) + ")";
  PhysicsBody* body = nullptr;
  if (desc.body) {
    body = bodies.get(desc.body);
    if (!body) {
      logWarning("physics: " + where + ": refused, its body no longer exists");
      return {};
    }
    if (desc.shape.type == ShapeType::Mesh) {
      logWarning("physics: " + where + ": refused, triangle meshes are for static colliders only");
      return {};
    }
  }
  glm::quat rotation = desc.rotation;
  if (!acceptFinite(where, "position", desc.position) || !acceptRotation(where, rotation)) return {};
  const std::optional<ColliderShape> shape = sanitizeShape(desc.shape, where);
  if (!shape) return {};
  std::unique_ptr<BuiltShape> built = buildShape(*shape, where);
  if (!built) return {};
  ColliderDesc checked = desc;
  checked.rotation = rotation;
  // The layer later serves as an array index and a shift count in collidersMayTouch, so a value
  // out of range is replaced here.
  if (!validLayer(desc.layer)) {
    logWarning("physics: " + where + ": layer " + std::to_string(desc.layer) +
               " is outside 0..31, using 0");
    checked.layer = 0;
  }
  // The slot is taken first because the collider is constructed with its own id; get() finds
  // nothing there until place() has filled it.
  const ColliderId id = colliders.allocate();
  colliders.place(id, std::unique_ptr<PhysicsCollider>(new PhysicsCollider(
                          *this, id, nextSerial_++, checked, *shape, std::move(built), body)));
  PhysicsCollider& collider = *colliders.get(id);
  // Listed with its body before refresh(), so anything that call does with the body's list already
  // includes this collider.
  if (body) body->colliders_.push_back(&collider);
  collider.refresh();
  return id;
}

void WorldCore::destroyCollider(ColliderId id) {
  PhysicsCollider* c = colliders.get(id);
  if (!c) return;
  // Pairs are keyed by slot index, so one left behind would apply to the next collider in this
  // slot. The partner's list is cleaned as well to keep the two sides matching.
  for (ColliderId partner : c->ignoredWith_) {
    ignored_.erase(pairKey(id, partner));
    if (PhysicsCollider* p = colliders.get(partner)) std::erase(p->ignoredWith_, id);
  }
  // Refreshed as disabled while the collider, its body and its id are still valid; only then are
  // they let go.
  c->enabled_ = false;
  c->refresh();
  if (c->body_) std::erase(c->body_->colliders_, c);
  colliders.erase(id);
}

BodyId WorldCore::createBody(const BodyDesc& desc) {
  const std::string where = "createBody (user " + std::to_string(desc.userId) + ")";
  BodyDesc checked = desc;
  if (!acceptFinite(where, "position", desc.position) || !acceptRotation(where, checked.rotation))
    return {};
  // Written as a negated comparison so that NaN is caught as well; the second test is there for
  // infinity.
  if (!(desc.mass > 0.0f) || !isFinite(desc.mass)) {
    logWarning("physics: " + where + ": mass " + std::to_string(desc.mass) +
               " is not a positive number, using 1");
    checked.mass = 1.0f;
  }
  const auto nonNegative = [&where](const char* name, float v) {
    if (isFinite(v) && v >= 0.0f) return v;
    logWarning("physics: " + where + ": " + name + " " + std::to_string(v) + " is not a number >= 0, using 0");
    return 0.0f;
  };
  checked.drag = nonNegative("drag", desc.drag);
  checked.angularDrag = nonNegative("angularDrag", desc.angularDrag);
  checked.maxAngularVelocity = nonNegative("maxAngularVelocity", desc.maxAngularVelocity);
  const BodyId id = bodies.allocate();
  bodies.place(id, std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, id, checked)));
  return id;
}

// Joints on either end go first, then the colliders. Each destroyCollider takes itself off the
// body's list, which is what ends the loop below, and the body goes last.
void WorldCore::destroyBody(BodyId id) {
  PhysicsBody* body = bodies.get(id);
  if (!body) return;
  for (JointId joint : joints.ids()) {
    const Joint* j = joints.get(joint);
    if (j->body == id || j->connected == id) destroyJoint(joint);
  }
  while (!body->colliders_.empty()) destroyCollider(body->colliders_.back()->id());
  bodies.erase(id);
}

// Refreshes the boxes of active dynamic objects only. Code that moves a static or kinematic object
// has to update its box itself, or the broadphase goes on using the old place.
void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (object->isActive() && !object->isStaticOrKinematicObject()) updateSingleAabb(object);
  }
}

// Gives kinematic bodies the velocity implied by their last move and packs the list in place. If
// the second of three bodies is at rest, the third moves up to its place and the list shrinks to
// two.
void WorldCore::saveKinematicMoves(float dt) {
  const btVector3 zero(0, 0, 0);
  std::size_t kept = 0;
  for (const BodyId id : movingKinematic) {
    PhysicsBody* b = bodies.get(id);
    if (!b) continue;
    if (!b->kinematic_ || !b->inWorld_) {
      // The flag says whether the body is in the list, so it is cleared on leaving to let the body
      // be listed again.
      b->listedMoving_ = false;
      continue;
    }
    btRigidBody& body = *b->body_;
    // Must be read before saveKinematicState, which copies the current transform over the previous
    // one and would make the two equal.
    const bool still = body.getWorldTransform() == body.getInterpolationWorldTransform();
    body.saveKinematicState(dt);
    if (still) {
      // At rest, with no turn from the rounding of a rotation against itself.
      body.setAngularVelocity(zero);
      body.setInterpolationAngularVelocity(zero);
      b->listedMoving_ = false;
      continue;
    }
    // A body that moved stays for another step, so that once it stops its velocity is brought back
    // to zero.
    movingKinematic[kept++] = id;
  }
  movingKinematic.resize(kept);
}

void WorldCore::step(float dt) {
  bodies.forEach([dt](PhysicsBody& b) { b.beginStep(dt); });
  // The velocity is distance over time, so a step of zero length has none to work out.
  if (dt > 0.0f) saveKinematicMoves(dt);
  // One substep of exactly dt: the engine owns the fixed-step loop and its catch-up.
  world.stepSimulation(dt, 0);
  bodies.forEach([](PhysicsBody& b) { b.endStep(); });
  contacts.collect(dispatcher);
}

void WorldCore::setGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  world.setGravity(toBt(gravity));
}

void WorldCore::setLayerCollision(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    logWarning("physics: setLayerCollision: layers " + std::to_string(a) + " and " +
               std::to_string(b) + " must be within 0..31, ignored");
    return;
  }
  // Both rows are written to keep the table symmetric: turning off 1 and 3 clears bit 3 of row 1
  // and bit 1 of row 3. For a layer with itself, the same bit is written twice.
  const auto set = [collide](std::uint32_t& row, int bit) {
    row = collide ? (row | (1u << bit)) : (row & ~(1u << bit));
  };
  set(layerMasks_[a], b);
  set(layerMasks_[b], a);
  // Pairs already found were judged by the old masks, so they have to be filtered again.
  refilterAll();
}

bool WorldCore::layersCollide(int a, int b) const {
  // The range checks come first to guard the array read; an invalid layer collides with nothing.
  return validLayer(a) && validLayer(b) && ((layerMasks_[a] >> b) & 1u);
}

void WorldCore::ignoreCollision(ColliderId a, ColliderId b, bool ignore) {
  PhysicsCollider* ca = colliders.get(a);
  PhysicsCollider* cb = colliders.get(b);
  if (!ca || !cb) {
    logWarning("physics: ignoreCollision: a collider no longer exists, ignored");
    return;
  }
  // Stopping when nothing changes keeps duplicates out of the partner lists, and a collider is
  // never paired with itself.
  if (ca == cb || isIgnored(a, b) == ignore) return;
  if (ignore) {
    ignored_.insert(pairKey(a, b));
    ca->ignoredWith_.push_back(b);
    cb->ignoredWith_.push_back(a);
  } else {
    ignored_.erase(pairKey(a, b));
    std::erase(ca->ignoredWith_, b);
    std::erase(cb->ignoredWith_, a);
  }
  ca->refresh();
  cb->refresh();
}

bool WorldCore::isIgnored(ColliderId a, ColliderId b) const {
  // Both ids must be live, since the key holds only indices: a stale id would otherwise answer for
  // whatever now uses its slot.
  return colliders.get(a) && colliders.get(b) && ignored_.count(pairKey(a, b)) > 0;
}

void WorldCore::refilterAll() {
  bodies.forEach([](PhysicsBody& b) { b.rebuildShape(true); });
  colliders.forEach([](PhysicsCollider& c) {
    // Only colliders placed as Own are refreshed one by one, after the bodies have had their
    // shapes rebuilt.
    if (c.placed_ == PhysicsCollider::Placement::Own) c.refresh();
  });
}

}  // namespace engine
