/*
 * Compares the pairs that touch after this step with those of the step before and writes begin,
 * continue and end events. collect() gathers contact points by collider pair, folds them into one
 * Pair each, then walks the new and old lists together. Both lists must stay sorted by (lo, hi),
 * the smaller and larger creation serial. Pairs keep ids rather than collider pointers because
 * they are read again a step later.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldCore.h"

namespace engine {
namespace {

// Bullet keeps points up to a couple of centimetres apart and its solver already stops a body
// on them, so every point counts for a collision (its enter then carries the impact speed). A
// trigger needs a real overlap.
constexpr float kTriggerOverlap = 0.0f;

bool before(std::uint64_t lo1, std::uint64_t hi1, std::uint64_t lo2, std::uint64_t hi2) {
  return std::tie(lo1, hi1) < std::tie(lo2, hi2);
}

}  // namespace

void ContactTracker::gatherTouches(btDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      const PhysicsCollider* c0 = WorldCore::colliderAt(manifold->getBody0(), p.m_index0);
      const PhysicsCollider* c1 = WorldCore::colliderAt(manifold->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if ((c0->isTrigger() || c1->isTrigger()) && p.getDistance() > kTriggerOverlap) continue;
      // Bullet's normal points from body 1 toward body 0; events want it from b toward a.
      const bool straight = c0->serial() < c1->serial();
      // With serial 9 on body 0 and 5 on body 1, a is the collider on body 1, so the normal is
      // negated to point from 9 toward 5.
      const glm::vec3 normal = toGlm(p.m_normalWorldOnB);
      ContactPoint point{toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                         straight ? normal : -normal, p.getDistance(), p.getAppliedImpulse()};
      touches_.push_back(straight ? Touch{c0->serial(), c1->serial(), c0, c1, point}
                                  : Touch{c1->serial(), c0->serial(), c1, c0, point});
    }
  }
  // One manifold can mix points of several collider pairs; sorting puts each pair's points side by
  // side for groupPairs().
  std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    return before(x.lo, x.hi, y.lo, y.hi);
  });
}

void ContactTracker::groupPairs() {
  current_.clear();
  contactPoints_.clear();
  for (std::size_t i = 0; i < touches_.size();) {
    const Touch& first = touches_[i];
    const bool trigger = first.a->isTrigger() || first.b->isTrigger();
    const PhysicsBody* bodyA = WorldCore::bodyPtr(*first.a);
    const PhysicsBody* bodyB = WorldCore::bodyPtr(*first.b);
    // A collider without a body counts as standing still; relativeVelocity is a's velocity minus
    // b's.
    const glm::vec3 velocityA = bodyA ? WorldCore::stepStartVelocity(*bodyA) : glm::vec3(0.0f);
    const glm::vec3 velocityB = bodyB ? WorldCore::stepStartVelocity(*bodyB) : glm::vec3(0.0f);
    Pair pair{first.lo, first.hi, trigger, first.a->id(), first.b->id(), first.a->body(),
              first.b->body(), first.a->userId(), first.b->userId(), velocityA - velocityB,
              static_cast<std::uint32_t>(contactPoints_.size()), 0};
    // Advances the outer index past the whole pair. Solid pairs with 2 and 3 points get the ranges
    // (0, 2) and (2, 3) in contactPoints_; a trigger pair stores no points.
    for (; i < touches_.size() && touches_[i].lo == pair.lo && touches_[i].hi == pair.hi; ++i) {
      if (trigger) continue;
      contactPoints_.push_back(touches_[i].point);
      ++pair.contactCount;
    }
    current_.push_back(pair);
  }
}

void ContactTracker::emit(const Pair& pair, ContactPhase phase) {
  if (pair.trigger) {
    triggerEvents_.push_back(TriggerEvent{phase, pair.a, pair.b, pair.userA, pair.userB});
    return;
  }
  // The points of an ended pair were cleared by groupPairs(), so its old range would index this
  // step's points.
  const bool exit = phase == ContactPhase::Exit;
  collisionEvents_.push_back(CollisionEvent{phase, pair.a, pair.b, pair.bodyA, pair.bodyB,
                                            pair.userA, pair.userB, pair.relativeVelocity,
                                            exit ? 0 : pair.firstContact,
                                            exit ? 0 : pair.contactCount});
}

void ContactTracker::collect(btDispatcher& dispatcher) {
  gatherTouches(dispatcher);
  groupPairs();
  triggerEvents_.clear();
  collisionEvents_.clear();
  // Both lists are sorted by serials: one merge walk finds what began, went on and ended.
  std::size_t p = 0, c = 0;
  // With (1,2), (1,4) before and (1,4), (2,3) now, the walk gives Exit for (1,2), Stay for (1,4)
  // and Enter for (2,3).
  while (p < previous_.size() || c < current_.size()) {
    const bool takePrevious =
        c == current_.size() ||
        (p < previous_.size() && before(previous_[p].lo, previous_[p].hi, current_[c].lo, current_[c].hi));
    const bool takeCurrent =
        p == previous_.size() ||
        (c < current_.size() && before(current_[c].lo, current_[c].hi, previous_[p].lo, previous_[p].hi));
    if (takePrevious) {
      emit(previous_[p++], ContactPhase::Exit);
    } else if (takeCurrent) {
      emit(current_[c++], ContactPhase::Enter);
    } else if (previous_[p].trigger != current_[c].trigger) {
      // The trigger flag switched while they touched: the old kind of contact ends.
      emit(previous_[p++], ContactPhase::Exit);
      emit(current_[c++], ContactPhase::Enter);
    } else {
      ++p;
      emit(current_[c++], ContactPhase::Stay);
    }
  }
  // current_ is left with the old list, which the next groupPairs() clears.
  std::swap(previous_, current_);
}

void ContactTracker::forget(std::uint64_t serial) {
  // erase_if keeps the order, which the merge walk needs. If such a pair touches again, it starts
  // with Enter.
  std::erase_if(previous_, [serial](const Pair& pair) { return pair.lo == serial || pair.hi == serial; });
}

}  // namespace engine
