// AIPerception.cpp: what a soldier notices — the shots it hears, the target it sees, and the
// player it misses while he stands behind it.
#include <algorithm>

#include "enemies/AI.h"
#include "enemies/PlayerLink.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "player/FPSPlayer.h"

namespace {
constexpr double kHearingWindow = 2;   // a shot is heard this long after it started
constexpr double kDroppedDeafness = 2.5;
// Cosine of about 117 degrees: a point counts as behind only when it lies within roughly 63
// degrees of straight back.
constexpr float kBehindCosine = -0.45f;
}  // namespace

bool AI::targetIsPlayer() const {
  const engine::GameObject* t = target.get();
  return t && (t == playerObj.get() || player_link::isPlayer(t));
}

void AI::targetPlayer() {
  FPSPlayer* player = FPSPlayerComponent.get();
  if (!player) return;
  target = &player->gameObject();
  TargetAIComponent.reset();
  targetEyeHeight = player_link::eyeHeight(*player);
}

// Leaves heardPlayer and timeout alone, so the memory of a heard player outlives the lost target.
void AI::dropTarget() {
  target.reset();
  TargetAIComponent.reset();
  targetVisible = false;
  heardTarget = false;
}

// Without a target it falls back to the last stored aim point, so callers get a usable position
// either way.
glm::vec3 AI::targetPoint() const {
  const engine::GameObject* t = target.get();
  return t ? t->transform().position() + glm::vec3(0, targetEyeHeight, 0) : lastVisibleTargetPosition;
}

// Only the player's own object gets the chest height. A lean collider as target falls through to
// targetPoint, where its eye height of 0 yields the collider's position itself.
glm::vec3 AI::aimPoint() const {
  const FPSPlayer* player = FPSPlayerComponent.get();
  if (player && target.get() == &player->gameObject())
    return player->transform().position() + glm::vec3(0, player_link::chestHeight(*player), 0);
  return targetPoint();
}

bool AI::isBehind(glm::vec3 point) const {
  const glm::vec3 to = point - transform().position();
  const float length = glm::length(to);
  return length > 1e-4f && glm::dot(transform().forward(), to / length) < kBehindCosine;
}

bool AI::isOwn(const engine::GameObject& hit) const { return &hit == &gameObject() || hit.isDescendantOf(gameObject()); }

// Besides the target and its children, any object that passes for the player counts while he is
// the target, so it does not matter which of his colliders the ray meets first.
bool AI::belongsToTarget(const engine::GameObject& hit) const {
  const engine::GameObject* t = target.get();
  if (!t) return false;
  if (&hit == t || hit.isDescendantOf(*t)) return true;
  return targetIsPlayer() && player_link::isPlayer(&hit);
}

// Works in order: drop a stale target, let the player replace it where he qualifies, then test
// sight to whatever is left. In the first second after spawnTime it reports nothing. Callers also
// read the side results: targetDistance, sightBlocked, heardPlayer and heardTarget.
bool AI::CanSeeTarget() {
  const double now = world().time().time();
  targetVisible = false;
  if (now - spawnTime < 1) return false;

  // An NPC target that died (its AI stopped), or anything hidden, is no target any more.
  if (engine::GameObject* t = target.get()) {
    const AI* npc = t->getComponent<AI>();
    if ((npc && !npc->enabled()) || !t->activeInHierarchy()) dropTarget();
  }

  const glm::vec3 eyes = eyePosition();
  FPSPlayer* player = FPSPlayerComponent.get();
  // Faction 1 is the player's side, so its members skip him here until playerAttacked is set.
  if (player && player->gameObject().activeInHierarchy() && (factionNum != 1 || playerAttacked)) {
    const glm::vec3 playerEyes = player->transform().position() + glm::vec3(0, player_link::eyeHeight(*player), 0);
    const float d = glm::distance(eyes, playerEyes);
    // Hearing needs no line of sight, only a distance under listenRange. It is skipped while
    // heardPlayer is already set, so continued firing does not extend the timeout from here.
    if (!heardPlayer && !huntPlayer && now - player_link::dropTime(*player) > kDroppedDeafness && d < listenRange &&
        player_link::firedAudiblyWithin(*player, kHearingWindow)) {
      targetPlayer();
      timeout = now + kMemory;
      heardPlayer = true;
    }
    // A heard or hunted player becomes the target at any distance; otherwise he must be within
    // attackRangeAmt, and then he displaces an NPC target.
    if (heardPlayer || huntPlayer) targetPlayer();
    if (d < attackRangeAmt) {
      engine::GameObject* lean = player_link::leanCollider(*player);
      const bool provoked = (playerAttacked && now - attackedTime < kMemory) || heardPlayer;
      // A leaning player is aimed at through his lean collider, but only by an NPC he has provoked
      // and from more than 2 units away.
      if (lean && player_link::leanAmount(*player) > 0.1f && d > 2 && provoked) {
        target = lean;
        TargetAIComponent.reset();
        targetEyeHeight = 0;
      } else {
        targetPlayer();
      }
    }
  }

  engine::GameObject* t = target.get();
  if (!t) return false;
  targetPos = targetPoint();
  targetDistance = glm::distance(eyes, targetPos);
  targetDirection = targetDistance > 1e-4f ? (targetPos - eyes) / targetDistance : transform().forward();
  sightBlocked = false;
  playerIsBehind = false;

  // Blinded or out of range counts as blocked sight and saves the ray, yet still lets the gunfire
  // check below run.
  if (now < flashedUntil || targetDistance > attackRangeAmt) {
    sightBlocked = true;
  } else {
    const bool behind = targetIsPlayer() && glm::dot(transform().forward(), targetDirection) < kBehindCosine;
    // Any of these cancels the blind spot at its back: hunting, a live memory, a recent attack, a
    // heard shot or a sprinting player.
    const bool alerted = huntPlayer || now < timeout || now - attackedTime < kMemory || heardPlayer ||
                         (player && player_link::isSprinting(*player));
    if (behind && !alerted) {
      playerIsBehind = true;
    } else if (auto* physics = world().service<engine::PhysicsLayer>()) {
      ++sightRays_;
      // A little past the target point: the point lies inside the target's collider.
      for (const engine::Hit& hit : physics->raycastAll(eyes, targetDirection, targetDistance + 0.5f, searchMask,
                                                        engine::TriggerInteraction::Ignore)) {
        const engine::GameObject* o = hit.gameObject();
        // Its own colliders are passed over; the first other object decides the result, which
        // relies on hits arriving nearest first.
        if (!o || isOwn(*o)) continue;
        if (belongsToTarget(*o)) targetVisible = true;
        else sightBlocked = true;
        break;
      }
    }
  }

  // Behind cover, another NPC's gunfire still gives it away.
  if (sightBlocked && !huntPlayer) {
    const AI* npc = TargetAIComponent.get();
    // attackTime lies ahead for 2 seconds after an NPC fires. A shot at 10 s can be heard until 12
    // s, and hearing it at 11 s keeps the memory until 17 s.
    if (npc && npc->attackTime > now && targetDistance < listenRange) {
      heardTarget = true;
      timeout = now + kMemory;
    }
  }
  return targetVisible;
}
