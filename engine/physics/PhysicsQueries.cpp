// Ray, sweep and overlap queries, filtered by layer mask and trigger choice down to the single
// child of a compound body.
#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldCore.h"

namespace engine {
namespace {

// Answers ray, sweep and overlap queries against the Bullet world. Casts are first reduced to a
// unit direction and a bounded length, and Bullet then reports candidates to a callback. The
// callback asks a shared QueryFilter twice, once per broadphase proxy and once per exact collider.
// Rays and sweeps gather their hits in a HitCollector, which turns them into sorted RaycastHit
// values, while overlaps gather collider pointers directly. Filter, collector and callback live on
// the stack of one query and refer to each other, so the filter must be built first.
constexpr float kMaxQueryDistance = 100000.0f;

// One filter serves both stages of a query: acceptsProxy for a whole Bullet object, accepts for
// the collider finally hit.
struct QueryFilter {
  std::uint32_t mask;
  bool ignoreTriggers;

  QueryFilter(std::uint32_t m, TriggerInteraction t)
      : mask(m), ignoreTriggers(t == TriggerInteraction::Ignore) {}

  bool accepts(const PhysicsCollider& c) const {
    // Bit n of the mask stands for layer n. With kDefaultQueryMask, layer 2 shifts down to a 0 bit
    // and is refused, while layer 3 gives 1 and passes. The layer must stay within 0..31, since a
    // wider shift is undefined for a 32-bit mask.
    return ((mask >> c.layer()) & 1u) && !(ignoreTriggers && c.isTrigger());
  }
  /// A quick look at a whole object before Bullet tests its shape.
  bool acceptsObject(const btCollisionObject* object) const {
    // A body can carry colliders on several layers, so one matching bit lets the whole object
    // through. With colliders on layers 3 and 5 and a mask of layer 5 alone, the body passes here
    // and HitCollector::add later drops a hit on the layer 3 collider.
    if (const PhysicsBody* body = WorldCore::bodyObject(object))
      return (WorldCore::solidLayers(*body) & mask) != 0;
    // An object that is not a body is looked up with child -1, meaning no particular child, and
    // gets the full test at once, triggers included.
    const PhysicsCollider* c = WorldCore::colliderAt(object, -1);
    return c && accepts(*c);
  }
  bool acceptsProxy(const btBroadphaseProxy* proxy) const {
    return acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

/// Keeps the nearest hit, or the nearest hit of each collider.
class HitCollector {
 public:
  // The filter is kept by reference and must outlive the collector. With all set, one hit per
  // collider is kept; otherwise one hit in total.
  HitCollector(const QueryFilter& filter, bool all) : filter_(filter), all_(all) {}

  /// False when the hit is filtered out or farther than the one kept.
  bool add(const btCollisionObject* object, int child, float fraction, const btVector3& point,
           const btVector3& normal) {
    // The exact child is resolved and filtered here because the broadphase test judged only the
    // object as a whole.
    const PhysicsCollider* c = WorldCore::colliderAt(object, child);
    if (!c || !filter_.accepts(*c)) return false;
    const Raw raw{c, fraction, toGlm(point), toGlm(normal)};
    // The hit this one competes with: the only one kept, or the one of the same collider.
    Raw* rival = nullptr;
    // In single-hit mode hits_ never grows beyond one entry, so the front is the only rival.
    if (!all_ && !hits_.empty()) rival = &hits_.front();
    // One collider can report several hits, such as two triangles of a mesh, so its earlier entry
    // is looked up and replaced instead of adding a second one.
    for (Raw& h : hits_)
      if (all_ && h.collider == c) rival = &h;
    if (!rival) {
      hits_.push_back(raw);
      return true;
    }
    // On equal fractions the hit that came first stays.
    if (fraction >= rival->fraction) return false;
    *rival = raw;
    return true;
  }

  // Converts the raw hits for the caller. The direction must be of unit length and the length must
  // be that of the cast, because fractions are scaled by it.
  std::vector<RaycastHit> results(glm::vec3 direction, float length) const {
    std::vector<RaycastHit> out;
    out.reserve(hits_.size());
    for (const Raw& raw : hits_) {
      RaycastHit hit;
      hit.point = raw.point;
      const float n = glm::length(raw.normal);
      // A zero normal cannot be normalised, so the hit then faces straight back along the cast.
      hit.normal = n > 0.0f ? raw.normal / n : -direction;
      if (glm::dot(hit.normal, direction) > 0.0f) hit.normal = -hit.normal;  // two-sided meshes
      // A fraction of 0.25 on a cast of length 40 gives a distance of 10.
      hit.distance = raw.fraction * length;
      hit.collider = raw.collider->id();
      hit.body = raw.collider->body();
      hit.userId = raw.collider->userId();
      hit.tag = raw.collider->tag();
      out.push_back(std::move(hit));
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
      // Equal distances fall back to the collider handle, so the result does not depend on the
      // order in which Bullet reported the hits.
      return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return out;
  }

 private:
  struct Raw {
    // Borrowed for the duration of the query; results() copies out the id, body, user id and tag.
    const PhysicsCollider* collider;
    float fraction;
    glm::vec3 point;
    glm::vec3 normal;
  };
  const QueryFilter& filter_;
  bool all_;
  std::vector<Raw> hits_;
};

// For a compound shape Bullet stores the child's index in m_triangleIndex. Without shape info
// there is no child, which -1 stands for.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Passes each ray hit from Bullet to the collector and shortens the ray when only the nearest hit
// is wanted.
class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const QueryFilter& filter, HitCollector& hits, bool all, const btVector3& from,
              const btVector3& to)
      : filter_(filter), hits_(hits), all_(all), from_(from), to_(to) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.acceptsProxy(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet may give the normal in the object's own space; the basis turns it into world space
    // without applying the translation.
    const btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 point = from_.lerp(to_, r.m_hitFraction);
    // The fraction shrinks only when the collector kept the hit. If a filtered child shortened the
    // ray, it would hide valid colliders behind it. With all_ set the fraction is left alone, so
    // farther colliders are still reported.
    if (hits_.add(r.m_collisionObject, childIndex(r.m_localShapeInfo), r.m_hitFraction, point, normal) && !all_)
      m_closestHitFraction = r.m_hitFraction;  // lets Bullet skip everything farther
    return m_closestHitFraction;
  }

 private:
  const QueryFilter& filter_;
  HitCollector& hits_;
  bool all_;
  btVector3 from_, to_;
};

// The sweep counterpart of RayCallback, with the same rule for shortening the search.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const QueryFilter& filter, HitCollector& hits, bool all)
      : filter_(filter), hits_(hits), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.acceptsProxy(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet names it local, but the hit point of a sweep is in world space.
    if (hits_.add(r.m_hitCollisionObject, childIndex(r.m_localShapeInfo), r.m_hitFraction,
                  r.m_hitPointLocal, normal) && !all_)
      m_closestHitFraction = r.m_hitFraction;
    // Bullet goes on with the returned fraction, so a rejected hit returns the old limit.
    return m_closestHitFraction;
  }

 private:
  const QueryFilter& filter_;
  HitCollector& hits_;
  bool all_;
};

// Gathers each collider that touches the probe once, in the order Bullet reports them.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe) : filter_(filter), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.acceptsProxy(proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // The probe can be on either side of a contact, so its address decides which wrapper is the
    // other object.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe_ ? w1 : w0;
    const PhysicsCollider* c = WorldCore::colliderOf(other);
    // Contact points may also be reported for shapes that are still apart, so a positive distance
    // is skipped; exactly 0 counts as overlapping. One pair can yield several points, hence the
    // search for duplicates.
    if (c && point.getDistance() <= 0.0f && filter_.accepts(*c) &&
        std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0.0f;
  }

  std::vector<const PhysicsCollider*> found;

 private:
  const QueryFilter& filter_;
  const btCollisionObject& probe_;
};

/// The checked direction and length of a cast, or nothing when it cannot hit anything.
struct Cast {
  // Unit length, so that multiplying by a distance gives a world-space offset.
  glm::vec3 direction;
  // Greater than 0 and at most kMaxQueryDistance.
  float length;
};

// The direction need not be normalised by the caller: (0, 0, 5) with a distance of 10 becomes (0,
// 0, 1) with length 10.
std::optional<Cast> checkCast(const char* where, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  if (!acceptFinite(where, "origin", origin) || !acceptFinite(where, "direction", direction)) return std::nullopt;
  // Only NaN is refused here. Infinity is the default distance, kUnlimited, and is capped by the
  // std::min below.
  if (std::isnan(maxDistance)) {
    acceptFinite(where, "distance", maxDistance);
    return std::nullopt;
  }
  const float length = glm::length(direction);
  // A direction too short to normalise or a distance of 0 or less is an ordinary miss, not bad
  // input, so it ends without a message from here.
  if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return std::nullopt;
  return Cast{direction / length, std::min(maxDistance, kMaxQueryDistance)};
}

// A radius of 0 or less is finite but makes the query come back empty.
bool checkRadius(const char* where, float radius) {
  if (!acceptFinite(where, "radius", radius)) return false;
  return radius > 0.0f;
}

/// Pose of a capsule whose cap centres are p1 and p2 (Bullet's capsules run along y).
btTransform capsulePose(glm::vec3 p1, glm::vec3 p2) {
  const glm::vec3 axis = p2 - p1;
  const float length = glm::length(axis);
  // When both centres coincide there is no axis to turn to; the identity avoids a division by zero
  // and the capsule acts as a sphere.
  const glm::quat turn = length > 1e-6f ? glm::rotation(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
  // Bullet centres a capsule on its origin, so the pose sits midway: centres (0, 1, 0) and (0, 3,
  // 0) give (0, 2, 0) with no turn.
  return toBt((p1 + p2) * 0.5f, turn);
}

std::vector<RaycastHit> sweep(const WorldCore& core, const btConvexShape& shape, btTransform start,
                              const Cast& cast, std::uint32_t mask, TriggerInteraction triggers, bool all) {
  const QueryFilter filter(mask, triggers);
  HitCollector hits(filter, all);
  SweepCallback callback(filter, hits, all);
  // The end pose copies the start's rotation, so the shape slides without turning.
  btTransform end = start;
  end.setOrigin(start.getOrigin() + toBt(cast.direction * cast.length));
  core.world.convexSweepTest(&shape, start, end, callback);
  return hits.results(cast.direction, cast.length);
}

// Relies on results() having sorted the hits; the nearest is moved out of the by-value vector.
std::optional<RaycastHit> first(std::vector<RaycastHit> hits) {
  if (hits.empty()) return std::nullopt;
  return std::move(hits.front());
}

std::vector<const PhysicsCollider*> overlap(WorldCore& core, const btCollisionShape& shape,
                                            const btTransform& pose, std::uint32_t mask,
                                            TriggerInteraction triggers) {
  // The probe is a temporary object that is never added to the world; it only lends its shape and
  // pose to the contact test.
  btCollisionObject probe;
  // Bullet's setter takes a non-const pointer. The probe does not own the shape, which must
  // outlive this call.
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  const QueryFilter filter(mask, triggers);
  OverlapCallback callback(filter, probe);
  core.world.contactTest(&probe, callback);
  return callback.found;
}

std::vector<RaycastHit> ray(const WorldCore& core, const Cast& cast, glm::vec3 origin,
                            std::uint32_t mask, TriggerInteraction triggers, bool all) {
  const QueryFilter filter(mask, triggers);
  HitCollector hits(filter, all);
  // The segment is exactly cast.length long, which lets results() turn fractions back into
  // distances.
  const btVector3 from = toBt(origin), to = toBt(origin + cast.direction * cast.length);
  RayCallback callback(filter, hits, all, from, to);
  core.world.rayTest(from, to, callback);
  return hits.results(cast.direction, cast.length);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t mask, TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("raycast", origin, direction, maxDistance);
  if (!cast) return std::nullopt;
  return first(ray(*core_, *cast, origin, mask, triggers, false));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t mask, TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("raycastAll", origin, direction, maxDistance);
  if (!cast) return {};
  return ray(*core_, *cast, origin, mask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, std::uint32_t mask,
                                                   TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("sphereCast", origin, direction, maxDistance);
  // The radius is examined only after the cast passed, so bad input stops at the first failed
  // check.
  if (!cast || !checkRadius("sphereCast", radius)) return std::nullopt;
  const btSphereShape sphere(radius);
  return first(sweep(*core_, sphere, toBt(origin, glm::quat(1, 0, 0, 0)), *cast, mask, triggers, false));
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, std::uint32_t mask,
                                                    TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("sphereCastAll", origin, direction, maxDistance);
  if (!cast || !checkRadius("sphereCastAll", radius)) return {};
  const btSphereShape sphere(radius);
  return sweep(*core_, sphere, toBt(origin, glm::quat(1, 0, 0, 0)), *cast, mask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                                    glm::vec3 direction, float maxDistance,
                                                    std::uint32_t mask, TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("capsuleCast", point1, direction, maxDistance);
  // checkCast has already examined point1 as the origin, so only point2 is left to check before
  // the capsule is built from both.
  if (!cast || !checkRadius("capsuleCast", radius) || !acceptFinite("capsuleCast", "point2", point2))
    return std::nullopt;
  // Bullet's capsule height is the distance between the cap centres, without the caps. Centres 1
  // apart with radius 0.5 make a capsule 2 long from end to end.
  const btCapsuleShape capsule(radius, glm::length(point2 - point1));
  return first(sweep(*core_, capsule, capsulePose(point1, point2), *cast, mask, triggers, false));
}

std::vector<RaycastHit> PhysicsWorld::capsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                                     glm::vec3 direction, float maxDistance,
                                                     std::uint32_t mask, TriggerInteraction triggers) const {
  const std::optional<Cast> cast = checkCast("capsuleCastAll", point1, direction, maxDistance);
  if (!cast || !checkRadius("capsuleCastAll", radius) || !acceptFinite("capsuleCastAll", "point2", point2))
    return {};
  const btCapsuleShape capsule(radius, glm::length(point2 - point1));
  return sweep(*core_, capsule, capsulePose(point1, point2), *cast, mask, triggers, true);
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::uint32_t mask,
                                                    TriggerInteraction triggers) const {
  if (!acceptFinite("overlapSphere", "centre", center) || !checkRadius("overlapSphere", radius)) return {};
  const btSphereShape sphere(radius);
  std::vector<const PhysicsCollider*> found =
      overlap(*core_, sphere, toBt(center, glm::quat(1, 0, 0, 0)), mask, triggers);
  // The overlap list comes in Bullet's order; sorting by serial gives creation order.
  std::sort(found.begin(), found.end(),
            [](const PhysicsCollider* a, const PhysicsCollider* b) { return a->serial() < b->serial(); });
  std::vector<ColliderId> ids;
  ids.reserve(found.size());
  for (const PhysicsCollider* c : found) ids.push_back(c->id());
  return ids;
}

// Returns false for refused input as well as for a free capsule. Touching at distance 0 already
// counts as an overlap.
bool PhysicsWorld::checkCapsule(glm::vec3 point1, glm::vec3 point2, float radius, std::uint32_t mask,
                                TriggerInteraction triggers) const {
  if (!acceptFinite("checkCapsule", "point1", point1) || !acceptFinite("checkCapsule", "point2", point2) ||
      !checkRadius("checkCapsule", radius))
    return false;
  const btCapsuleShape capsule(radius, glm::length(point2 - point1));
  return !overlap(*core_, capsule, capsulePose(point1, point2), mask, triggers).empty();
}

}  // namespace engine
