// TerroristMotion.cpp: the animation setters, the aiming of the body and the runs to the
// terrorist's points.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/vector_angle.hpp>

#include "enemies/TerroristController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace {
constexpr float kArrival = 0.5f;
constexpr float kTurnRate = 10;
// Two orders for points this close are one order.
constexpr float kSamePoint = 0.05f;
// While this state plays on this layer, aimingToPlayer does not raise "IsShoot".
constexpr const char* kReloadState = "Rifle_Reload_2";
constexpr int kReloadLayer = 3;
}  // namespace

// --- Animation setters ----------------------------------------------------------------------------

void TerroristController::decayAim() {
  // A quarter of a second into the level, 0.75 of the last aim is kept; from one second on both
  // angles are written as 0. The valueAim fields themselves stay unchanged.
  const double t = world().time().timeSinceLevelLoad();
  const float keep = 1 - static_cast<float>(std::min(t, 1.0));
  setFloat("VerAimAngle", valueAimY * keep);
  setFloat("HorAimAngle", valueAimX * keep);
}

// The full rest pose, also used by Dead. Unlike stoped it clears "IsReload" and "StandingPose",
// and it leaves the two stop flags alone.
void TerroristController::defaultAnim() {
  if (animDead()) return;
  if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled()) a->setIsStopped(true);
  decayAim();
  setFloat("Vertical", 0);
  setFloat("Horizontal", 0);
  setFloat("InputMagnitude", 0);
  setFloat("StandingPose", 0);
  setBool("IsShoot", false);
  setBool("IsReload", false);
}

// Leaves "IsReload" as it is, so stopping does not cut off a reload, and leaves "StandingPose" for
// standing to set.
void TerroristController::stoped() {
  if (animDead()) return;
  if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled()) a->setIsStopped(true);
  decayAim();
  setFloat("Vertical", 0);
  setFloat("Horizontal", 0);
  setFloat("InputMagnitude", 0.5f);
  setBool("IsShoot", false);
  setBool("IsStopRU", true);
  setBool("IsStopLU", true);
}

void TerroristController::standing() {
  if (animDead()) return;
  stoped();
  float pose = 0;
  if (!StandingAnim.empty()) {
    const int n = static_cast<int>(StandingAnim.size());
    // An indexOfStandingAnim outside the list gives pose 0 instead of a read past its end.
    const int at = randomStanding ? world().random().range(0, n) : indexOfStandingAnim;
    if (at >= 0 && at < n) pose = StandingAnim[static_cast<std::size_t>(at)];
  }
  setFloat("StandingPose", pose);
}

void TerroristController::walking() {
  if (animDead()) return;
  if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled()) {
    a->speed = walkSpeed;
    a->apply();
    a->setIsStopped(false);
  }
  // Moves on to the next point, so walking is meant for once per arrival: called again on the way,
  // it would redirect the agent to the point after.
  SetNavMeshAgentWalkingPoint();
  setFloat("Vertical", _walkSpeedAnim);
  setFloat("Horizontal", 0);
  setFloat("InputMagnitude", 1);
  setFloat("StandingPose", 0);
  setBool("IsStopRU", false);
  setBool("IsStopLU", false);
  setBool("isCrouch", false);
}

// Chooses no destination, unlike walking; SetAgentCoverPoint and SetAgentAlertPoint call it once
// their order has been sent.
void TerroristController::RunningAnim() {
  if (engine::NavMeshAgent* a = navAgent.get(); a && a->enabled()) {
    a->speed = runSpeed;
    a->apply();
    a->setIsStopped(false);
  }
  setFloat("Vertical", _runSpeedAnim);
  setFloat("Horizontal", 0);
  setFloat("InputMagnitude", 1);
  setFloat("StandingPose", 0.1f);
  setBool("IsStopRU", false);
  setBool("IsStopLU", false);
  setBool("isCrouch", false);
}

bool TerroristController::arrived() const {
  const engine::NavMeshAgent* a = navAgent.get();
  // Until the new path is ready, the remaining distance cannot be trusted to describe the new
  // goal. Without a working agent the answer stays false, so a caller waiting for arrival needs
  // another way out.
  if (!a || !a->enabled() || a->pathPending()) return false;
  // An agent halts at its stopping distance; one that stops farther out than kArrival would
  // otherwise never be seen to arrive.
  return a->remainingDistance() <= std::max(kArrival, a->stoppingDistance + engine::NavMeshAgent::kArrivalSlack);
}

void TerroristController::halt() {
  // Once: halting again every frame would clear "IsShoot" under a reload, which aiming leaves as
  // it is, and a Commandor would fall silent through its reload.
  engine::NavMeshAgent* a = navAgent.get();
  if (!a || !a->enabled() || a->isStopped()) return;
  // Done here as well as in stoped, which returns early for a dead body and would leave the agent
  // moving.
  a->setIsStopped(true);
  stoped();
}

// --- Aiming ---------------------------------------------------------------------------------------

void TerroristController::aiming() {
  if (animDead()) return;
  const auto t = static_cast<float>(world().time().time());
  // Sideways the aim sways from -aimingX to aimingX, but vertically only from 0 to aimingY: with
  // aimingY 20, a sine of -1, 0 and 1 gives 0, 10 and 20. The fields keep the result for decayAim
  // to fade.
  valueAimX = std::sin(t) * aimingX;
  valueAimY = aimingY * (std::sin(t) + 1) * 0.5f;
  setFloat("VerAimAngle", valueAimY);
  setFloat("HorAimAngle", valueAimX);
}

void TerroristController::turnTowardPlayer(bool level) {
  if (!player) return;
  // On the move the agent faces its way; turning the object then would also read to the agent
  // as being moved, and it would drop its path.
  if (const engine::NavMeshAgent* a = navAgent.get(); a && a->enabled() && a->hasPath() && !a->isStopped()) return;
  glm::vec3 to = targetPosition() - transform().position();
  if (level) to.y = 0;
  const float len = glm::length(to);
  // Standing on the target leaves no direction to divide out. The negated test also catches NaN,
  // which fails every comparison.
  if (!(len > 1e-4f) || !std::isfinite(len)) return;
  const glm::vec3 dir = to / len;
  // Looking almost straight up or down runs parallel to the usual up axis, which leaves no
  // sideways axis to build the rotation from; z then stands in.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat look = glm::quatLookAtLH(dir, up);
  // At 60 frames a second this turns about 0.17 of the remaining angle each frame. A frame of 0.1
  // seconds or longer is capped at 1, so the turn never overshoots.
  const float f = std::min(1.0f, kTurnRate * world().time().deltaTime());
  transform().setRotation(glm::normalize(glm::slerp(transform().rotation(), look, f)));
}

void TerroristController::aimingToPlayer() {
  if (animDead()) return;
  turnTowardPlayer(false);
  const engine::Animator* a = Anim.get();
  // The layer count is checked first so that an animator with fewer layers is not asked for one it
  // lacks.
  const bool reloading = a && a->layerCount() > kReloadLayer && a->currentState(kReloadLayer) == kReloadState &&
                         a->normalizedTime(kReloadLayer) > 0;
  // During TacticalMoveAndFire the flag waits for MoveAndFireWaitNext. This method only raises
  // "IsShoot"; stoped and defaultAnim clear it.
  const bool stillMoving = CurrentBehave == Behave::TacticalMoveAndFire && !MoveAndFireWaitNext;
  if (!reloading && !stillMoving) setBool("IsShoot", true);
}

void TerroristController::StandingAimingToPlayer() {
  if (animDead()) return;
  const glm::vec3 me = transform().position();
  const glm::vec3 him = targetPosition();
  float angle = 0;
  if (glm::length(me) > 1e-4f && glm::length(him) > 1e-4f)
    angle = glm::degrees(glm::angle(glm::normalize(me), glm::normalize(him)));
  if (std::isfinite(angle)) {
    setFloat("VerAimAngle", angle);
    setFloat("HorAimAngle", angle);
  }
  // Level, unlike in aimingToPlayer: the body turns but does not tilt toward a higher or lower
  // player.
  turnTowardPlayer(true);
}

void TerroristController::Standing_Roof_Aiming() { StandingAimingToPlayer(); }

// --- Navigation -----------------------------------------------------------------------------------

TerroristController::Order TerroristController::orderTo(const Points& points, int& cursor, const char* listName) {
  engine::NavMeshAgent* a = navAgent.get();
  // Unchanged makes the callers keep their cursors, so no point is lost while the agent is off.
  if (!a || !a->enabled()) return Order::Unchanged;
  // The cursor is the caller's own field, so a negative value is corrected there too.
  if (cursor < 0) cursor = 0;
  const engine::GameObject* point =
      cursor < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(cursor)].get() : nullptr;
  if (!point) {
    // A point gone from the scene (or a cursor past the list) is passed over, not waited for.
    engine::logWarning("TerroristController on \"" + gameObject().name() + "\": " + listName + " has no point " +
                       std::to_string(cursor) + "; passed over");
    return Order::Missing;
  }
  const glm::vec3 goal = point->transform().position();
  glm::vec3 headed = a->destination();
  glm::vec3 flat = goal;
  // The agent keeps its destination on the mesh: the height may differ from the point's.
  headed.y = flat.y = 0;
  // An agent with no path may still hold this destination from before, so the order is repeated
  // unless a path exists.
  if (a->hasPath() && glm::distance(headed, flat) < kSamePoint) return Order::Unchanged;
  a->SetDestination(goal);
  return Order::Sent;
}

void TerroristController::SetNavMeshAgentWalkingPoint() {
  // After a send the cursor already names the next point. Unchanged therefore mostly means a list
  // of one, whose next point is the one the agent is heading for.
  if (WalkingPoints.empty() || orderTo(WalkingPoints, walkingIndex, "WalkingPoints") == Order::Unchanged) return;
  walkingIndex = (walkingIndex + 1) % static_cast<int>(WalkingPoints.size());
}

void TerroristController::SetNavMoveWhileFire() {
  if (MoveWhileFire.empty() || orderTo(MoveWhileFire, MoveWhileFireIndex, "MoveWhileFire") == Order::Unchanged) return;
  MoveWhileFireIndex = (MoveWhileFireIndex + 1) % static_cast<int>(MoveWhileFire.size());
}

void TerroristController::SetAgentCoverPoint() {
  if (CoverPoints.empty()) return;
  const Order order = orderTo(CoverPoints, CurrentCoverPoint, "CoverPoints");
  if (order == Order::Unchanged) return;
  // A missing point moves the cursor on below, but sets off no run and no isGoToCover, as the
  // agent was given no new goal.
  if (order == Order::Sent) {
    RunningAnim();
    isGoToCover = true;
  }
  const int n = static_cast<int>(CoverPoints.size());
  // With three points, PingPong goes 0, 1, 2 and back to 0; without it the cursor stays at 2.
  CurrentCoverPoint = PingPong ? (CurrentCoverPoint + 1) % n : std::min(CurrentCoverPoint + 1, n - 1);
}

void TerroristController::SetAgentAlertPoint() {
  if (canCrouch || AlertPoints.empty()) return;
  const Order order = orderTo(AlertPoints, runningIndex, "AlertPoints");
  if (order == Order::Unchanged) return;
  if (order == Order::Sent) RunningAnim();
  const int n = static_cast<int>(AlertPoints.size());
  if (PingPong) {
    runningIndex = (runningIndex + 1) % n;
  } else if (runningIndex + 1 >= n) {
    runningIndex = n - 1;
    // Set as the last point is ordered or passed over, not on arrival, and from then on the check
    // at the top refuses further orders. With three points that is the third call that moves the
    // cursor.
    canCrouch = true;
  } else {
    ++runningIndex;
  }
}

// The name must match exactly; any other sends the agent nowhere, without a warning.
void TerroristController::runing(std::string Name) {
  if (Name == "Cover") SetAgentCoverPoint();
  else if (Name == "Alert") SetAgentAlertPoint();
}
