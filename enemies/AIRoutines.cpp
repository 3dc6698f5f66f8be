// AIRoutines.cpp: what a soldier does over time — standing watch, patrolling, engaging a target,
// firing a burst, its footsteps and its voice.
#include <algorithm>
#include <cmath>

#include "enemies/AI.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/anim/Animator.h"

namespace {
constexpr double kStep = 0.3;  // the rhythm of watching, patrolling and engaging
// Seconds from the shot to attackTime. Until then watch and patrol give no new movement orders,
// and other NPCs can hear the gunfire.
constexpr double kShotPause = 2;
}  // namespace

bool AI::lookAround() {
  const double now = world().time().time();
  // For 6 seconds after an attack the range is six times as large, 180 instead of the default 30,
  // so a distant shooter can be engaged.
  attackRangeAmt = now - attackedTime < kMemory ? attackRange * 6 : attackRange;
  CanSeeTarget();
  // The registry is asked only when nothing was noticed. A target found there still has to pass
  // CanSeeTarget in a later step before an engagement starts.
  if (targetVisible || heardPlayer || heardTarget) return true;
  if (NPCRegistry* registry = NPCRegistryComponent.get())
    registry->FindClosestTarget(transform().position(), attackRangeAmt, this, factionNum);
  return false;
}

// Perception comes first in each pass, so moving back to the post or to the player happens only
// when there is nothing to engage.
engine::Routine AI::StandWatch() {
  for (;;) {
    if (lookAround()) {
      co_await AttackTarget();
      continue;
    }
    if (world().time().time() > attackTime) {
      if (followPlayer && playerObj) {
        keepNearPlayer();
      } else if (glm::distance(transform().position(), startPosition) > pickNextDestDist) {
        speedAmt = walkSpeed;
        TravelToPoint(startPosition);
      } else {
        stopMoving();
      }
    }
    co_await engine::wait(kStep);
  }
}

// With the default distance of 2.5 it runs beyond 5, walks between 2.5 and 5, and stops closer in.
// In the middle band it keeps running for 2 seconds after last being in the outer one, so it does
// not flicker between gaits at the border.
void AI::keepNearPlayer() {
  const double now = world().time().time();
  const glm::vec3 p = playerObj->transform().position();
  const float d = glm::distance(transform().position(), p);
  if (d > pickNextDestDist * 2) {
    speedAmt = runSpeed;
    lastRunTime = now;
    TravelToPoint(p);
  } else if (d > pickNextDestDist) {
    speedAmt = now - lastRunTime > 2 ? walkSpeed : runSpeed;
    TravelToPoint(p);
  } else {
    stopMoving();
  }
}

// Goes back and forth without repeating the ends: three points give 0, 1, 2, 1, 0, 1. Fewer than
// two points must be caught first, as count - 2 would otherwise become a negative index.
void AI::nextWaypoint(int count) {
  if (count < 2) {
    curWayPoint_ = 0;
    return;
  }
  if (!countBackwards_) {
    if (curWayPoint_ >= count - 1) {
      countBackwards_ = true;
      curWayPoint_ = count - 2;
    } else {
      ++curWayPoint_;
    }
  } else if (curWayPoint_ <= 0) {
    countBackwards_ = false;
    curWayPoint_ = 1;
  } else {
    --curWayPoint_;
  }
}

engine::Routine AI::Patrol() {
  curWayPoint_ = std::max(0, firstWaypoint - 1);
  countBackwards_ = false;
  for (;;) {
    if (lookAround()) {
      co_await AttackTarget();
      continue;
    }
    engine::GameObject* group = waypointGroup.get();
    const int count = group ? static_cast<int>(group->children().size()) : 0;
    if (count == 0) {
      stopMoving();
    } else if (world().time().time() > attackTime) {
      // The route is read anew each step, so the index is clamped in case firstWaypoint exceeds
      // the route or children were removed.
      curWayPoint_ = std::min(curWayPoint_, count - 1);
      const glm::vec3 point = group->children()[static_cast<std::size_t>(curWayPoint_)]->transform().position();
      speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
      TravelToPoint(point);
      if (glm::distance(transform().position(), point) < pickNextDestDist) nextWaypoint(count);
    }
    co_await engine::wait(kStep);
  }
}

// Clearing alertTaunt lets the alert sound play again at the next engagement.
void AI::endEngagement() {
  damaged = false;
  heardPlayer = false;
  heardTarget = false;
  timeout = 0;
  alertTaunt = false;
  TargetAIComponent.reset();
  target.reset();
}

// Each pass speaks, moves, looks again and then fires, closes in or searches. It returns to the
// watch or patrol routine when the target is gone or, out of sight, when the memory has run out.
engine::Routine AI::AttackTarget() {
  for (;;) {
    if (world().time().timeSinceLevelLoad() < 1) {
      co_await engine::wait(1);
      continue;
    }
    const double now = world().time().time();
    const AI* npc = target ? target->getComponent<AI>() : nullptr;
    // An NPC whose AI is disabled counts as dead and ends the engagement; a hunter carries on,
    // since it switches to the player below.
    if (!target || (npc && !npc->enabled() && !huntPlayer)) {
      endEngagement();
      co_return;
    }
    voice();

    if (!huntPlayer) {
      const bool heard = heardPlayer || heardTarget;
      if (heard) {
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      // Heard from farther than it can see (a dog hears far but sees only what is close): it
      // goes on toward the sound until its memory of it runs out, rather than dropping it at once.
      if (targetDistance > attackRangeAmt && !heard) {
        // The engagement does not end here: the next pass finds no target and leaves through
        // endEngagement.
        dropTarget();
        speedAmt = walkSpeed;
        co_await engine::wait(kStep);
        continue;
      }
    } else {
      targetPlayer();
      speedAmt = runSpeed;
      if (playerObj) TravelToPoint(playerObj->transform().position());
    }

    if (target) lastVisibleTargetPosition = aimPoint();
    CanSeeTarget();
    if (!targetVisible) {
      // A hunter never gives up here, as it already runs toward the player on every pass.
      if (!huntPlayer && attackFinished) {
        if (now > timeout) {
          heardPlayer = false;
          heardTarget = false;
          alertTaunt = false;
          stopMoving();
          dropTarget();
          co_return;
        }
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
    } else {
      timeout = now + kMemory;
      const bool inRange = targetDistance < shootRange;
      // With the defaults it stands and turns below 15 and runs closer from there on.
      if (inRange) {
        stopMoving();
        turnToward(lastVisibleTargetPosition);
      } else if (!huntPlayer) {
        speedAmt = runSpeed;
        TravelToPoint(target->transform().position());
      }
      // If the aim is still too far off, the next pass turns and measures again.
      if (inRange && aimError(lastVisibleTargetPosition) < shootAngle && attackFinished) {
        // Awaiting the burst keeps the engagement from giving movement orders while it runs.
        co_await ShootTarget();
        co_await engine::nextFrame();
        continue;
      }
    }
    co_await engine::wait(kStep);
  }
}

// Height is ignored, so a target straight above or below gives 0 and counts as aimed at. The clamp
// keeps rounding from pushing the cosine past 1, where acos yields NaN and the firing test would
// fail.
float AI::aimError(glm::vec3 point) const {
  glm::vec3 to = point - transform().position();
  glm::vec3 ahead = transform().forward();
  to.y = ahead.y = 0;
  if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(ahead)), -1.0f, 1.0f)));
}

// With the defaults the shot falls at 0.35 s and the burst ends between 0.7 and 1.45 s, while
// attackTime lies at 2.35 s. attackFinished must be set again at the end, or no further burst
// could start.
engine::Routine AI::ShootTarget() {
  attackFinished = false;
  stopMoving();
  setAnimState(3);
  if (engine::Animator* anim = AnimatorComponent.get()) anim->setTrigger("Attack");
  co_await engine::wait(delayShootTime);
  if (NPCAttack* gun = NPCAttackComponent.get()) gun->Fire();
  if (cancelAttackTaunt)
    if (engine::AudioSource* v = vocalFx.get()) v->Stop();
  attackTime = world().time().time() + kShotPause;
  co_await engine::wait(delayShootTime + world().random().range(shotDuration, shotDuration + 0.75f));
  attackFinished = true;
  setAnimState(0);
}

void AI::speak(const std::vector<engine::AssetRef>& clips, float volume, float pitch) {
  engine::AudioSource* v = vocalFx.get();
  if (!v || clips.empty()) return;
  const int pick = world().random().range(0, static_cast<int>(clips.size()));
  v->pitch = pitch;
  v->apply();
  v->PlayOneShot(clips[static_cast<std::size_t>(pick)], volume);
}

void AI::voice() {
  const double now = world().time().time();
  if (now > lastTauntTime + tauntDelay) {
    // The time advances even when the roll fails, so tauntDelay spaces the attempts: at 2 seconds
    // and a chance of 0.5, a taunt comes about every 4 seconds on average.
    lastTauntTime = now;
    if (world().random().value() < tauntChance) speak(tauntSnds, tauntVol, world().random().range(0.94f, 1.0f));
  }
  if (!alertTaunt) {
    speak(alertSnds, alertVol, 1);
    alertTaunt = true;
  }
}

engine::Routine AI::PlayFootSteps() {
  for (;;) {
    if ((animState_ == 1 || animState_ == 2) && footstepsFx && !footSteps.empty()) {
      const int pick = world().random().range(0, static_cast<int>(footSteps.size()));
      footstepsFx->PlayOneShot(footSteps[static_cast<std::size_t>(pick)], 1);
      co_await engine::wait(animState_ == 2 ? runStepTime : walkStepTime);
    } else {
      // While it is not walking or running it polls, so the first step sounds about 0.1 s after
      // movement begins at the latest.
      co_await engine::wait(0.1);
    }
  }
}
