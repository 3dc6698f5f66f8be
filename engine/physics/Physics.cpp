/*
 * Joins the component world to the physics world. Components are queued by add() and created by
 * flush(), bodies before colliders, each under a fresh user id that leads events and query hits
 * back to the component. A fixed step pushes changed transforms in, steps, writes the poses of
 * dynamic bodies back and then calls the trigger and collision hooks. Queries flush first, so
 * something just enabled can be found. installPhysics() sets all of this up for a World.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Changes whenever the object or one of its parents is written, so a teleport is noticed.
unsigned chainVersion(const GameObject& o) {
  // The added 1 makes a parent at version 0 count: a lone object at version 0 gives 1, with such a
  // parent 1 * 31 + 0 + 1 = 32.
  unsigned v = 0;
  for (const GameObject* p = &o; p; p = p->parent()) v = v * 31u + p->transform().version() + 1u;
  return v;
}

}  // namespace

GameObject* Hit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

PhysicsLayer::PhysicsLayer(World& world) : world_(world) {}

void PhysicsLayer::add(Collider& c) { pendingColliders_.emplace_back(&c); }
void PhysicsLayer::add(Rigidbody& b) { pendingBodies_.emplace_back(&b); }

// A second call for the same collider finds no id and no entry and changes nothing, so onDestroy
// may follow onDisable.
void PhysicsLayer::remove(Collider& c) {
  std::erase_if(pendingColliders_, [&](const auto& r) { return r.get() == &c; });
  if (c.id_) physics_.destroyCollider(c.id_);
  unlist(c);
  c.id_ = {};
}

// Raw pointers are safe here: a component leaves (remove) before it is destroyed.
void PhysicsLayer::list(Collider& c, bool onBody) {
  colliders_[c.user_] = Ref<Collider>(&c);
  // A collider on a body moves with it: only those standing alone are placed from their transforms.
  if (onBody) return;
  c.listed_ = colliderList_.size();
  colliderList_.push_back(&c);
}

void PhysicsLayer::unlist(Collider& c) {
  colliders_.erase(c.user_);
  if (c.listed_ >= colliderList_.size() || colliderList_[c.listed_] != &c) return;
  // With A, B, C and B leaving, C moves to place 1 and records it before the end is dropped.
  colliderList_[c.listed_] = colliderList_.back();
  colliderList_[c.listed_]->listed_ = c.listed_;
  colliderList_.pop_back();
  // Reset last: when c is itself the final entry, the line that updates the moved collider writes
  // c.listed_ as well.
  c.listed_ = ~std::size_t{0};
}

void PhysicsLayer::list(Rigidbody& b) {
  bodies_[b.user_] = Ref<Rigidbody>(&b);
  b.listed_ = bodyList_.size();
  bodyList_.push_back(&b);
}

void PhysicsLayer::unlist(Rigidbody& b) {
  bodies_.erase(b.user_);
  if (b.listed_ >= bodyList_.size() || bodyList_[b.listed_] != &b) return;
  bodyList_[b.listed_] = bodyList_.back();
  bodyList_[b.listed_]->listed_ = b.listed_;
  bodyList_.pop_back();
  b.listed_ = ~std::size_t{0};
}

void PhysicsLayer::remove(Rigidbody& b) {
  std::erase_if(pendingBodies_, [&](const auto& r) { return r.get() == &b; });
  if (!b.id_) return;
  // The body takes its colliders along; those still shown come back as static ones or on the
  // body above (a ragdoll limb whose body was switched off).
  if (const PhysicsBody* h = physics_.body(b.id_))
    for (ColliderId id : h->colliders()) {
      const PhysicsCollider* pc = physics_.collider(id);
      Collider* c = pc ? colliderOf(pc->userId()) : nullptr;
      if (!c) continue;
      unlist(*c);
      c->id_ = {};
      if (c->isActiveAndEnabled()) pendingColliders_.emplace_back(c);
    }
  physics_.destroyBody(b.id_);
  unlist(b);
  b.id_ = {};
}

void PhysicsLayer::flush() {
  while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
    // create() can queue more colliders or call flush() again, so the loop runs over a list moved
    // out of the member. The outer while picks up what was added meanwhile.
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    // An entry may be gone, created already or switched off since it was queued; those are
    // dropped.
    for (auto& r : bodies)
      if (Rigidbody* b = r.get(); b && !b->id_ && b->isActiveAndEnabled()) create(*b);
    auto cols = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (auto& r : cols)
      if (Collider* c = r.get(); c && !c->id_ && c->isActiveAndEnabled()) create(*c);
  }
}

void PhysicsLayer::create(Rigidbody& b) {
  BodyDesc d;
  d.position = b.transform().position();
  d.rotation = b.transform().rotation();
  d.mass = b.mass;
  d.isKinematic = b.isKinematic;
  d.useGravity = b.useGravity;
  d.drag = b.drag;
  d.angularDrag = b.angularDrag;
  d.maxAngularVelocity = b.maxAngularVelocity;
  d.constraints = b.constraints;
  // freezeRotation locks all three axes in the descriptor only; b.constraints keeps its own
  // values.
  if (b.freezeRotation) d.constraints.freezeRotationX = d.constraints.freezeRotationY = d.constraints.freezeRotationZ = true;
  d.interpolate = b.interpolate;
  d.continuousCollision = b.collisionDetectionMode == CollisionDetection::Continuous;
  d.group = static_cast<std::uint32_t>(b.collisionGroup);
  d.kinematicIgnores = static_cast<std::uint32_t>(b.kinematicIgnoresGroups);
  // Each creation takes a new number, so an event or hit carrying an older one finds no component.
  b.user_ = nextUser_++;
  d.userId = b.user_;
  b.id_ = physics_.createBody(d);
  if (!b.id_) return;
  list(b);
  // Marks the pose just used as seen, or the next syncBeforeStep() would place the body a second
  // time.
  b.seenVersion_ = chainVersion(b.gameObject());
  // Colliders already in the world below this body move onto it.
  for (Collider* c : b.gameObject().getComponentsInChildren<Collider>({.includeInactive = false, .includeDisabled = false}))
    if (c->attachedRigidbody() == &b && c->id_) {
      // Those under a nearer body stay with it. The rest are destroyed and queued again, so
      // create() can work out their pose relative to this body.
      physics_.destroyCollider(c->id_);
      unlist(*c);
      c->id_ = {};
      pendingColliders_.emplace_back(c);
    }
}

void PhysicsLayer::create(Collider& c) {
  ColliderDesc d;
  d.shape = c.shape();
  d.layer = c.gameObject().layer();
  d.isTrigger = c.isTrigger;
  d.material = PhysicMaterial{c.friction, c.bounciness, c.frictionCombine, c.bounceCombine};
  d.tag = c.gameObject().tag();
  Rigidbody* body = c.attachedRigidbody();
  if (body) {
    flush();  // the body first
    // A body that still has no id cannot carry anything, so the collider is placed in the world on
    // its own.
    if (!body->id_) body = nullptr;
  }
  if (body) {
    d.body = body->id_;
    const glm::quat inv = glm::inverse(body->transform().rotation());
    // The offset is turned into the body's frame: body at (10, 0, 0) turned 90 degrees about Y,
    // collider at (10, 0, 2), offset (0, 0, 2), result (-2, 0, 0).
    d.position = inv * (c.transform().position() - body->transform().position());
    d.rotation = inv * c.transform().rotation();
  } else {
    d.position = c.transform().position();
    d.rotation = c.transform().rotation();
  }
  c.user_ = nextUser_++;
  d.userId = c.user_;
  c.id_ = physics_.createCollider(d);
  if (!c.id_) return;
  list(c, static_cast<bool>(d.body));
  c.seenVersion_ = chainVersion(c.gameObject());
}

Collider* PhysicsLayer::colliderOf(std::uint64_t user) const {
  auto it = colliders_.find(user);
  return it == colliders_.end() ? nullptr : it->second.get();
}

Rigidbody* PhysicsLayer::bodyOf(std::uint64_t user) const {
  auto it = bodies_.find(user);
  return it == bodies_.end() ? nullptr : it->second.get();
}

void PhysicsLayer::syncBeforeStep() {
  flush();
  placed_ = 0;
  // Only what was written since the last step is placed again: a kinematic body left where it
  // was keeps its pose, and Bullet reads no velocity into it.
  for (Rigidbody* b : bodyList_) {
    const unsigned v = chainVersion(b->gameObject());
    if (v == b->seenVersion_) continue;
    b->seenVersion_ = v;
    if (PhysicsBody* h = physics_.body(b->id_)) {
      h->setPose(b->transform().position(), b->transform().rotation());
      ++placed_;
    }
  }
  for (Collider* c : colliderList_) {
    PhysicsCollider* h = physics_.collider(c->id_);
    if (!h) continue;
    const unsigned v = chainVersion(c->gameObject());
    if (v != c->seenVersion_) {
      h->setPose(c->transform().position(), c->transform().rotation());
      ++placed_;
    }
    c->seenVersion_ = v;
    // chainVersion() reads only transforms, so the layer is compared on its own.
    if (h->layer() != c->gameObject().layer()) h->setLayer(c->gameObject().layer());
  }
}

void PhysicsLayer::syncAfterStep() {
  for (Rigidbody* b : bodyList_) {
    PhysicsBody* h = physics_.body(b->id_);
    // Kinematic bodies are driven by their transforms, so nothing is read back for them.
    if (!h || h->isKinematic()) continue;
    b->transform().setPosition(h->position());
    b->transform().setRotation(h->rotation());
    // Writing the transform changes its version; without this stamp the next step would take the
    // result for a teleport and place the body again.
    b->seenVersion_ = chainVersion(b->gameObject());
  }
}

void PhysicsLayer::fixedStep(float dt) {
  syncBeforeStep();
  physics_.step(dt);
  syncAfterStep();
  dispatch();
}

namespace {

// Every component of the collider's object hears it, and those of the body it rides on.
template <class F>
void toReceivers(Collider& c, F&& f) {
  // Collected before the first call because a hook may add or destroy components; each Ref is
  // checked again just before its own call.
  std::vector<Ref<Component>> targets;
  for (auto& comp : c.gameObject().components()) targets.emplace_back(comp.get());
  Rigidbody* body = c.attachedRigidbody();
  // A body on the collider's own object is already covered, and adding it again would call its
  // hooks twice.
  if (body && &body->gameObject() != &c.gameObject())
    for (auto& comp : body->gameObject().components()) targets.emplace_back(comp.get());
  for (auto& t : targets)
    if (Component* comp = t.get(); comp && comp->gameObject().activeInHierarchy()) f(*comp);
}

}  // namespace

void PhysicsLayer::dispatch() {
  // Copied, since a hook may change the physics world while the events are walked.
  const std::vector<TriggerEvent> triggers = physics_.triggerEvents();
  for (const TriggerEvent& e : triggers) {
    Ref<Collider> a(colliderOf(e.userA)), b(colliderOf(e.userB));
    auto send = [&](Ref<Collider>& self, Ref<Collider>& other) {
      // An earlier hook may have destroyed either side, and the id of a removed collider resolves
      // to null.
      if (!self || !other) return;
      Collider& o = *other;
      toReceivers(*self, [&](Component& comp) {
        if (e.phase == ContactPhase::Enter) comp.onTriggerEnter(o);
        else if (e.phase == ContactPhase::Stay) comp.onTriggerStay(o);
        else comp.onTriggerExit(o);
      });
    };
    send(a, b);
    send(b, a);
  }
  const std::vector<CollisionEvent> collisions = physics_.collisionEvents();
  for (const CollisionEvent& e : collisions) {
    Ref<Collider> a(colliderOf(e.userA)), b(colliderOf(e.userB));
    if (!a || !b) continue;
    // Exit events come with a contactCount of 0, so they bring no points and the summed impulse
    // stays 0.
    const auto points = physics_.contacts(e);
    auto make = [&](Collider& other, float sign) {
      // Events are written from a's side, and sign turns them for b: a ball falling on the floor
      // as a gets velocity (0, -5, 0) and normal (0, 1, 0), the floor gets (0, 5, 0) and (0, -1,
      // 0).
      Collision c;
      c.collider = &other;
      c.rigidbody = other.attachedRigidbody();
      c.gameObject = &other.gameObject();
      c.relativeVelocity = e.relativeVelocity * sign;
      for (const ContactPoint& p : points) {
        c.contacts.push_back(ContactInfo{p.point, p.normal * sign, p.separation});
        c.impulse += p.impulse;
      }
      return c;
    };
    const Collision forA = make(*b, 1.f), forB = make(*a, -1.f);
    auto send = [&](Ref<Collider>& self, const Collision& c) {
      if (!self) return;
      toReceivers(*self, [&](Component& comp) {
        if (e.phase == ContactPhase::Enter) comp.onCollisionEnter(c);
        else if (e.phase == ContactPhase::Stay) comp.onCollisionStay(c);
        else comp.onCollisionExit(c);
      });
    };
    send(a, forA);
    send(b, forB);
  }
}

void PhysicsLayer::sceneUnloading() { flush(); }

Hit PhysicsLayer::toHit(const RaycastHit& h) const {
  Hit out;
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.collider = colliderOf(h.userId);
  out.rigidbody = out.collider ? out.collider->attachedRigidbody() : nullptr;
  out.tag = h.tag;
  // The tag stored at creation may be out of date; the object's present tag wins.
  if (out.collider) out.tag = out.collider->gameObject().tag();
  return out;
}

std::optional<Hit> PhysicsLayer::toHit(const std::optional<RaycastHit>& h) const {
  if (!h) return std::nullopt;
  Hit out = toHit(*h);
  // A hit without a live component counts as a miss; nothing behind it is looked for.
  if (!out.collider) return std::nullopt;
  return out;
}

std::optional<Hit> PhysicsLayer::raycast(glm::vec3 o, glm::vec3 d, float max, std::uint32_t mask, TriggerInteraction t) {
  // flush() creates queued objects but does not send moved transforms; syncBeforeStep() does that.
  flush();
  return toHit(physics_.raycast(o, d, max, mask, t));
}

std::vector<Hit> PhysicsLayer::raycastAll(glm::vec3 o, glm::vec3 d, float max, std::uint32_t mask,
                                          TriggerInteraction t) {
  flush();
  std::vector<Hit> out;
  for (const RaycastHit& h : physics_.raycastAll(o, d, max, mask, t))
    if (Hit hit = toHit(h); hit.collider) out.push_back(std::move(hit));
  return out;
}

std::optional<Hit> PhysicsLayer::sphereCast(glm::vec3 o, float r, glm::vec3 d, float max, std::uint32_t mask,
                                            TriggerInteraction t) {
  flush();
  return toHit(physics_.sphereCast(o, r, d, max, mask, t));
}

std::vector<Hit> PhysicsLayer::sphereCastAll(glm::vec3 o, float r, glm::vec3 d, float max, std::uint32_t mask,
                                             TriggerInteraction t) {
  flush();
  std::vector<Hit> out;
  for (const RaycastHit& h : physics_.sphereCastAll(o, r, d, max, mask, t))
    if (Hit hit = toHit(h); hit.collider) out.push_back(std::move(hit));
  return out;
}

std::optional<Hit> PhysicsLayer::capsuleCast(glm::vec3 p1, glm::vec3 p2, float r, glm::vec3 d, float max,
                                             std::uint32_t mask, TriggerInteraction t) {
  flush();
  return toHit(physics_.capsuleCast(p1, p2, r, d, max, mask, t));
}

std::vector<Collider*> PhysicsLayer::overlapSphere(glm::vec3 c, float r, std::uint32_t mask, TriggerInteraction t) {
  flush();
  std::vector<Collider*> out;
  // Each id goes through its handle to the component; one that fails on the way is left out.
  for (ColliderId id : physics_.overlapSphere(c, r, mask, t))
    if (PhysicsCollider* h = physics_.collider(id))
      if (Collider* col = colliderOf(h->userId())) out.push_back(col);
  return out;
}

bool PhysicsLayer::checkCapsule(glm::vec3 p1, glm::vec3 p2, float r, std::uint32_t mask, TriggerInteraction t) {
  flush();
  return physics_.checkCapsule(p1, p2, r, mask, t);
}

void PhysicsLayer::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  // Both sides need an id, which a queued collider gets only here; if one still has none, nothing
  // is set.
  flush();
  if (a.id_ && b.id_) physics_.ignoreCollision(a.id_, b.id_, ignore);
}

PhysicsLayer& installPhysics(World& world) {
  Registry& r = world.registry();
  r.enumeration<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                         {"Acceleration", ForceMode::Acceleration},
                                         {"Impulse", ForceMode::Impulse},
                                         {"VelocityChange", ForceMode::VelocityChange}});
  r.enumeration<MaterialCombine>("PhysicMaterialCombine", {{"Average", MaterialCombine::Average},
                                                           {"Minimum", MaterialCombine::Minimum},
                                                           {"Multiply", MaterialCombine::Multiply},
                                                           {"Maximum", MaterialCombine::Maximum}});
  r.enumeration<CollisionDetection>("CollisionDetectionMode", {{"Discrete", CollisionDetection::Discrete},
                                                               {"Continuous", CollisionDetection::Continuous}});
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<Rigidbody>("Rigidbody");
  // The world owns the layer; the service entry is a plain pointer to it. Colliders enabled before
  // this point find no service and are not queued, so install physics before they are enabled.
  auto& layer = world.addSystem(std::make_unique<PhysicsLayer>(world));
  world.provide<PhysicsLayer>(&layer);
  return layer;
}

}  // namespace engine
