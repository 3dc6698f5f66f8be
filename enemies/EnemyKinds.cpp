/*
 * Drives what an enemy does from waking to death, as timed calls and routines that hand over to
 * each other. startCycle sets the first one going; after that the strafer and the hider alternate
 * two methods by invoke, while the runner starts a new routine for its next leg. Shots come from
 * Fire, which re-arms itself until cancelled, so a side-step, a run or a crouch cancels it first.
 * canLookAtPlayer gates the turning in onUpdate, and enemyBase supplies the shots, the fire speed
 * and the hit boxes.
 */
#include "enemies/EnemyKinds.h"

#include <glm/geometric.hpp>

#include "enemies/EnemyBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"

namespace {
// The running kinds sprint between their points faster than the scripted runner.
constexpr float kSprintArrive = 0.1f, kSprintSpeed = 4;
// A kneeling soldier's chest and head sink about this far.
constexpr float kCrouchDrop = 0.7f;
}  // namespace

// Registers the shared members under the concrete kind. &K::Fire names an inherited method and so
// has EnemyKind's pointer type; the cast turns it into one of K.
template <class K>
void EnemyKind::reflectKind(engine::TypeBuilder<K>& t) {
  t.field("canLookAtPlayer", &K::canLookAtPlayer)
      .field("enemyBase", &K::enemyBase)
      .method("Fire", static_cast<void (K::*)()>(&K::Fire));
}

// --- Shared -----------------------------------------------------------------------------------------

void EnemyKind::onEnable() { enemyBase = gameObject().getComponent<EnemyBase>(); }

void EnemyKind::onUpdate() {
  if (!canLookAtPlayer) return;
  if (EnemyBase* base = enemyBase.get()) base->turnTowardTarget(world().time().deltaTime());
}

float EnemyKind::fireSpeed() const {
  const EnemyBase* base = enemyBase.get();
  return base ? base->fireSpeed : 1.f;
}

void EnemyKind::setBool(const char* name, bool value) const { SimpleEnemy::setAnimBool(*this, name, value); }

void EnemyKind::Fire() {
  if (EnemyBase* base = enemyBase.get()) base->fireAtPlayer();
  // Queued even when there is no base to shoot with. The fire speed is a delay: 0.5 gives two
  // shots a second, 2 gives one every two seconds.
  invoke("Fire", fireSpeed());
}

void EnemyKind::stopForDeath() {
  canLookAtPlayer = false;
  cancelInvoke();
  stopAllRoutines();
}

void EnemyKind::stopForFlash() {
  cancelInvoke();
  stopAllRoutines();
  canLookAtPlayer = false;
}

void EnemyKind::resumeFiring() {
  canLookAtPlayer = true;
  invoke("Fire", fireSpeed());
}

// --- Stationary ----------------------------------------------------------------------------------------

void EnemyStationary::startCycle() { invoke("Fire", fireSpeed()); }

void EnemyStationary::reflect(engine::TypeBuilder<EnemyStationary>& t) { reflectKind(t); }

// --- Strafer -------------------------------------------------------------------------------------------

void EnemyStrafer::onEnable() {
  EnemyKind::onEnable();
  initialPos = transform().position();
  if (!maxMoveToPos)
    engine::logWarning("EnemyStrafer on \"" + gameObject().name() + "\": maxMoveToPos is empty; it side-steps on the spot");
  farPos_ = maxMoveToPos ? maxMoveToPos->transform().position() : initialPos;
  targetPos = farPos_;
}

void EnemyStrafer::onUpdate() {
  EnemyKind::onUpdate();
  if (canMove) SimpleEnemy::sideStep(*this, targetPos, initialPos, farPos_, isMoveRight, strafeSpeed);
}

void EnemyStrafer::startCycle() { invoke("startStrafing", startWait); }

void EnemyStrafer::startWalkAnimation() const {
  setBool(isMoveRight ? "walkRightWhileAiming" : "walkLeftWhileAiming", true);
}

void EnemyStrafer::startStrafing() {
  cancelInvoke("Fire");
  canMove = true;
  startWalkAnimation();
  invoke("stopStraffing", world().random().range(strafIntervalMin, strafIntervalMax));
}

// Firing and the next side-step are queued together. With a fire speed of 1 and a pause of 3.5,
// shots come at about 1, 2 and 3 seconds, and startStrafing cancels the one due at 4. A pause
// shorter than the fire speed passes without a shot.
void EnemyStrafer::stopStraffing() {
  canMove = false;
  setBool("walkLeftWhileAiming", false);
  setBool("walkRightWhileAiming", false);
  invoke("Fire", fireSpeed());
  invoke("startStrafing", world().random().range(fireIntervalMin, fireIntervalMax));
}

void EnemyStrafer::stopForDeath() {
  EnemyKind::stopForDeath();
  // The base has just dropped the pending stopStraffing, so nothing else would end the stepping in
  // onUpdate.
  canMove = false;
}

void EnemyStrafer::reflect(engine::TypeBuilder<EnemyStrafer>& t) {
  reflectKind(t);
  t.field("strafeSpeed", &EnemyStrafer::strafeSpeed)
      .field("fireIntervalMin", &EnemyStrafer::fireIntervalMin)
      .field("fireIntervalMax", &EnemyStrafer::fireIntervalMax)
      .field("strafIntervalMin", &EnemyStrafer::strafIntervalMin)
      .field("strafIntervalMax", &EnemyStrafer::strafIntervalMax)
      .field("initialPos", &EnemyStrafer::initialPos)
      .field("maxMoveToPos", &EnemyStrafer::maxMoveToPos)
      .field("isMoveRight", &EnemyStrafer::isMoveRight)
      .field("startWait", &EnemyStrafer::startWait)
      .field("targetPos", &EnemyStrafer::targetPos)
      .field("canMove", &EnemyStrafer::canMove)
      .method("startStrafing", &EnemyStrafer::startStrafing)
      .method("stopStraffing", &EnemyStrafer::stopStraffing);
}

// --- Runner --------------------------------------------------------------------------------------------

void EnemyRunner::onEnable() {
  EnemyKind::onEnable();
  if (!pointsTaken_) {
    pointsTaken_ = true;
    points_.clear();
    for (const auto& p : moveToPoints) {
      if (p) points_.push_back(p->transform().position());
      else engine::logWarning("EnemyRunner on \"" + gameObject().name() + "\": an empty entry in moveToPoints is skipped");
    }
    // Entry 0 is written below on each enabling, so the list must not be empty.
    if (points_.empty()) points_.push_back(transform().position());
  }
  points_[0] = transform().position();
}

void EnemyRunner::startCycle() { startRoutine(run(startDelay)); }

engine::Routine EnemyRunner::run(float firstWait) {
  co_await engine::wait(firstWait);
  cancelInvoke();
  // Turning toward the target would undo the heading that faceLevel sets for the leg.
  canLookAtPlayer = false;
  ++currentPointIndex;
  // With three points and a start at index 0 the legs go to 1 and 2; the next step makes 3, which
  // wraps to 0. With stopAtLast it then stays at point 2 and fires from there, otherwise it runs
  // back to 0.
  if (currentPointIndex >= static_cast<int>(points_.size())) {
    currentPointIndex = 0;
    if (stopAtLast) {
      invoke("Fire", fireSpeed());
      canLookAtPlayer = true;
      stopAllRoutines();
      co_return;
    }
  }
  const glm::vec3 goal = points_[currentPointIndex];
  SimpleEnemy::faceLevel(transform(), goal);
  setBool("Run", true);
  // A frame at least per leg, so a runner already at its point cannot go round within one frame.
  for (co_await engine::nextFrame(); glm::distance(transform().position(), goal) >= kSprintArrive; co_await engine::nextFrame())
    transform().setPosition(SimpleEnemy::stepToward(transform().position(), goal, kSprintSpeed * world().time().deltaTime()));
  canLookAtPlayer = true;
  setBool("Run", false);
  invoke("Fire", fireSpeed());
  // The next leg's wait is the stay here, while the Fire loop runs. With a stay of 5 and a fire
  // speed of 2 it shoots at about 2 and 4 seconds; the shot due at 6 is cancelled when the leg
  // begins.
  startRoutine(run(world().random().range(stayTimeMin, stayTimeMax)));
}

void EnemyRunner::stopForDeath() {
  EnemyKind::stopForDeath();
  // A leg cut short never reaches the line in run that clears this.
  setBool("Run", false);
}

void EnemyRunner::reflect(engine::TypeBuilder<EnemyRunner>& t) {
  reflectKind(t);
  t.field("moveToPoints", &EnemyRunner::moveToPoints)
      .field("currentPointIndex", &EnemyRunner::currentPointIndex)
      .field("startDelay", &EnemyRunner::startDelay)
      .field("stayTimeMin", &EnemyRunner::stayTimeMin)
      .field("stayTimeMax", &EnemyRunner::stayTimeMax)
      .field("stopAtLast", &EnemyRunner::stopAtLast);
}

// --- Hider ---------------------------------------------------------------------------------------------

void EnemyHider::startCycle() {
  enemyBase = gameObject().getComponent<EnemyBase>();
  hideBehind();
}

void EnemyHider::lowerHitBoxes(bool lowered) {
  EnemyBase* base = enemyBase.get();
  // The drop is relative, so it must be applied once per change: a box at height 1.5 goes to 0.8
  // and back, but a second lowering in a row would take it to 0.1.
  if (!base || lowered == lowered_) return;
  lowered_ = lowered;
  const glm::vec3 drop(0, lowered ? -kCrouchDrop : kCrouchDrop, 0);
  for (const auto& ref : base->colliders)
    if (engine::Collider* c = ref.get()) c->transform().setLocalPosition(c->transform().localPosition() + drop);
}

void EnemyHider::hideBehind() {
  cancelInvoke();
  setBool("crouch", true);
  lowerHitBoxes(true);
  invoke("comeOutAndFire", world().random().range(hideTimeMin, hideTimeMax));
}

void EnemyHider::comeOutAndFire() {
  setBool("crouch", false);
  lowerHitBoxes(false);
  // The first shot comes a second after rising, later ones at the fire speed. With 3 seconds up
  // and a fire speed of 1.5 that means shots at 1 and 2.5; hideBehind cancels the one due at 4.
  invoke("Fire", 1);
  invoke("hideBehind", world().random().range(fireTimeMin, fireTimeMax));
}

void EnemyHider::reflect(engine::TypeBuilder<EnemyHider>& t) {
  reflectKind(t);
  t.field("hideTimeMin", &EnemyHider::hideTimeMin)
      .field("hideTimeMax", &EnemyHider::hideTimeMax)
      .field("fireTimeMin", &EnemyHider::fireTimeMin)
      .field("fireTimeMax", &EnemyHider::fireTimeMax)
      .method("hideBehind", &EnemyHider::hideBehind)
      .method("comeOutAndFire", &EnemyHider::comeOutAndFire);
}
