/*
 * Moves an enemy in three ways: to and fro between two points, round a list of points, or once to
 * a firing position. The side-step advances from onUpdate while canMove is set; the other two are
 * routines that take one step per frame until the goal is near enough. When a run or a walk to
 * position ends, the EnemyController on the same object is told to aim or to start firing; without
 * one the movement just ends.
 */
#include "enemies/EnemyControllerParts.h"

#include <glm/geometric.hpp>

#include "enemies/EnemyController.h"
#include "enemies/SimpleEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// Arrival is a distance and not an exact match, since positions built from frame steps seldom hit
// the goal. At kRunSpeed 3 a frame of 0.02 covers 0.06.
constexpr float kStepArrive = 0.2f, kRunArrive = 0.1f, kRunSpeed = 3;

}  // namespace

// --- Side-stepping ----------------------------------------------------------------------------------

void EnemyMovementController::onStart() {
  initialPos = transform().position();
  // The far point as it stood at start: a child point travels with the enemy.
  farPos_ = maxMoveTo ? maxMoveTo->transform().position() : initialPos;
  // The first leg leads to the far point. Without maxMoveTo both ends are the start position.
  targetPos = farPos_;
}

void EnemyMovementController::setBool(const char* name, bool value) const { SimpleEnemy::setAnimBool(*this, name, value); }

void EnemyMovementController::onUpdate() {
  // canMove is the switch: startMoving sets it, stopMoving clears it, and so does
  // EnemyController::onUpdate while there is no target.
  if (canMove) SimpleEnemy::sideStep(*this, targetPos, initialPos, farPos_, isMoveRight, movementSpeed);
}

void EnemyMovementController::startRoutineAfterWait() { startRoutine(waitThenMove()); }

// stopMoving ends this routine too, so an enemy stopped or killed during the wait does not walk
// off afterwards.
engine::Routine EnemyMovementController::waitThenMove() {
  co_await engine::wait(startWait);
  startMoving();
}

void EnemyMovementController::startMoving() {
  canMove = true;
  setBool(isMoveRight ? "walkRightWhileAiming" : "walkLeftWhileAiming", true);
}

void EnemyMovementController::stopMoving() {
  canMove = false;
  // Both flags are cleared, so it does not matter which way it was walking.
  setBool("walkLeftWhileAiming", false);
  setBool("walkRightWhileAiming", false);
  cancelInvoke();
  stopAllRoutines();
}

void EnemyMovementController::reflect(engine::TypeBuilder<EnemyMovementController>& t) {
  t.field("maxMoveTo", &EnemyMovementController::maxMoveTo)
      .field("initialPos", &EnemyMovementController::initialPos)
      .field("movementSpeed", &EnemyMovementController::movementSpeed)
      .field("startWait", &EnemyMovementController::startWait)
      .field("canMove", &EnemyMovementController::canMove)
      .field("isMoveRight", &EnemyMovementController::isMoveRight)
      .field("targetPos", &EnemyMovementController::targetPos)
      .method("startMoving", &EnemyMovementController::startMoving)
      .method("stopMoving", &EnemyMovementController::stopMoving);
}

// --- Point-running -------------------------------------------------------------------------------------

void EnemyRunningController::onStart() {
  // Points as they stood at start: child points travel with the runner.
  points_.clear();
  // Empty entries are dropped, so currentPointIndex counts in points_ and not in moveToPoints: of
  // A, empty, B, index 1 is B.
  for (const auto& p : moveToPoints) {
    if (p) points_.push_back(p->transform().position());
    else engine::logWarning("EnemyRunningController on \"" + gameObject().name() + "\": an empty point is skipped");
  }
}

void EnemyRunningController::moveToNextPoint() {
  if (points_.empty()) {
    engine::logWarning("EnemyRunningController on \"" + gameObject().name() + "\": no points to run to");
    if (auto* c = gameObject().getComponent<EnemyController>()) c->stopRunningAndAim();
    return;
  }
  // Advanced before use and wrapped: with 3 points, 2 becomes 3 and then 0.
  ++currentPointIndex;
  if (currentPointIndex >= static_cast<int>(points_.size())) currentPointIndex = 0;
  // An unfinished run is ended first, or two routines would pull the enemy toward different goals.
  stopAllRoutines();
  startRoutine(run());
}

engine::Routine EnemyRunningController::run() {
  // Waits whenever the index is 0, so again each time the list wraps round.
  if (currentPointIndex == 0) co_await engine::wait(firstRunDelay);
  // Copied once, so the goal stays fixed for the whole run even if the index changes.
  const glm::vec3 goal = points_[currentPointIndex];
  SimpleEnemy::faceLevel(transform(), goal);
  SimpleEnemy::setAnimBool(*this, "Run", true);
  while (glm::distance(transform().position(), goal) >= kRunArrive) {
    transform().setPosition(SimpleEnemy::stepToward(transform().position(), goal, kRunSpeed * world().time().deltaTime()));
    co_await engine::nextFrame();
  }
  // The controller clears the "Run" flag and turns toward its target again.
  if (auto* c = gameObject().getComponent<EnemyController>()) c->stopRunningAndAim();
}

void EnemyRunningController::reflect(engine::TypeBuilder<EnemyRunningController>& t) {
  t.field("moveToPoints", &EnemyRunningController::moveToPoints)
      .field("currentPointIndex", &EnemyRunningController::currentPointIndex)
      .field("firstRunDelay", &EnemyRunningController::firstRunDelay)
      .method("moveToNextPoint", &EnemyRunningController::moveToNextPoint);
}

// --- Taking a position ---------------------------------------------------------------------------------

void EnemyTakePositionController::takePosition() { startRoutine(moveRoutine()); }

// Unlike takePosition, this does not move the enemy: after the wait it notes the position and
// switches on the walk animation.
void EnemyTakePositionController::startPosition() { startRoutine(startRoutineBody()); }

engine::Routine EnemyTakePositionController::moveRoutine() {
  co_await engine::wait(startWaitTime);
  const char* walk = moveRight ? "walkRightWhileAiming" : "walkLeftWhileAiming";
  SimpleEnemy::setAnimBool(*this, walk, true);
  // Read once, after the wait, so a point that moves later is not followed. Without a point the
  // goal is the enemy's own position: the distance is 0, the loop is skipped and firing starts
  // directly.
  const glm::vec3 goal = positionToTake ? positionToTake->transform().position() : transform().position();
  while (glm::distance(transform().position(), goal) >= kStepArrive) {
    // Needs a movementSpeed above 0; otherwise the distance does not shrink and the routine does
    // not reach the firing.
    transform().setPosition(SimpleEnemy::stepToward(transform().position(), goal, movementSpeed * world().time().deltaTime()));
    co_await engine::nextFrame();
  }
  SimpleEnemy::setAnimBool(*this, "walkLeftWhileAiming", false);
  SimpleEnemy::setAnimBool(*this, "walkRightWhileAiming", false);
  // The first shot comes one full fireSpeed after arrival.
  if (auto* c = gameObject().getComponent<EnemyController>()) c->startRepeatingFire(c->fireSpeed);
}

engine::Routine EnemyTakePositionController::startRoutineBody() {
  co_await engine::wait(startWaitTime);
  // Taken after the wait, so it holds where the enemy stands when the walk animation begins.
  initialPos = transform().position();
  SimpleEnemy::setAnimBool(*this, moveRight ? "walkRightWhileAiming" : "walkLeftWhileAiming", true);
}

void EnemyTakePositionController::reflect(engine::TypeBuilder<EnemyTakePositionController>& t) {
  t.field("positionToTake", &EnemyTakePositionController::positionToTake)
      .field("moveRight", &EnemyTakePositionController::moveRight)
      .field("movementSpeed", &EnemyTakePositionController::movementSpeed)
      .field("startWaitTime", &EnemyTakePositionController::startWaitTime)
      .field("initialPos", &EnemyTakePositionController::initialPos)
      .method("takePosition", &EnemyTakePositionController::takePosition)
      .method("startPosition", &EnemyTakePositionController::startPosition);
}
