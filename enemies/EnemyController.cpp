/*
 * Drives an enemy that fires steadily, runs to a point or alternates bursts with side-steps, using
 * delayed calls by method name as its clock. In the side-step cycle stopAndFire and
 * startMovingAgain each queue the other, so the loop runs until cancelInvoke breaks it. A flash
 * drops the target, and removeFlash later sets the player as target and restarts the firing. The
 * companions move the body; this class decides when.
 */
#include "enemies/EnemyController.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/LevelController.h"

#include "enemies/EnemyControllerParts.h"
#include "engine/core/World.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"

void EnemyController::onStart() { setUpBody(); }

void EnemyController::onUpdate() {
  // A running enemy faces the point it runs to, so it is not turned toward the target.
  if (target && !isRunning) turnTowardTarget(world().time().deltaTime());
  if (!target && !enemyRunning)
    if (EnemyMovementController* m = enemyMovement.get()) m->canMove = false;
}

// With firstDelay 0.3 and fireSpeed 1 the shots fall at 0.3, 1.3, 2.3 and so on.
void EnemyController::startRepeatingFire(float firstDelay) { invokeRepeating("fireAtPlayer", firstDelay, fireSpeed); }

void EnemyController::sawPlayerInRange(engine::Ref<engine::GameObject> player) {
  // A corpse does not wake; blinded, it sees nothing until the flash wears off.
  if (isFlashed || isDead) return;
  target = player;
  setBool("aimPlayer", true);
  // Side-stepping is preferred, then standing fire, and running comes last. A side-stepper moves
  // first and opens fire after 1.5 to 2.
  if (EnemyMovementController* m = enemyMovement.get(); m && !cantMove) {
    m->startRoutineAfterWait();
    invoke("stopAndFire", world().random().range(1.5f, 2.f));
  } else if (!enemyRunning) {
    startRepeatingFire(fireSpeed);
  } else {
    enemyRunning->moveToNextPoint();
    isRunning = true;
  }
}

// A burst of length 1 with fireSpeed 0.5 gives shots at 0.3 and 0.8, before startMovingAgain
// cancels the rest.
void EnemyController::stopAndFire() {
  stopSideStep();
  startRepeatingFire(0.3f);
  invoke("startMovingAgain", world().random().range(fireDurationMin, fireDurationMax));
}

void EnemyController::startMovingAgain() {
  // Cancelled by name, so that other queued calls, such as removeFlash, survive.
  cancelInvoke("fireAtPlayer");
  if (EnemyMovementController* m = enemyMovement.get()) m->startMoving();
  invoke("stopAndFire", world().random().range(moveDurationMin, moveDurationMax));
}

void EnemyController::stopRunningAndAim() {
  setBool("Run", false);
  isRunning = false;
}

void EnemyController::fireAtPlayer() {
  if (!target) return;
  const auto shot = castShot();
  if (!shot) return;
  // From a roof it shows every shot; on the ground only those that reach him.
  if (!isAboveGround && !shot->hitPlayer) return;
  damagePlayer(*shot, bulletDamage);
  showShot();
}

void EnemyController::stopSideStep() {
  if (EnemyMovementController* m = enemyMovement.get()) m->stopMoving();
}

void EnemyController::stopEverything() {
  stopSideStep();
  // The run is a routine of the other component, which this one's stopAllRoutines does not reach.
  if (EnemyRunningController* r = enemyRunning.get()) r->stopAllRoutines();
  isDead = true;
  cancelInvoke();
  stopAllRoutines();
}

void EnemyController::hitByFlash(glm::vec3 flashPos) {
  if (isDead) return;
  isFlashed = true;
  if (target) {
    // Without a target fireAtPlayer returns at once and onUpdate stops turning the enemy.
    target.reset();
    cancelInvoke("fireAtPlayer");
  }
  stopSideStep();
  flashDuration = flashDurationAt(glm::distance(transform().position(), flashPos), Globals::currentLevelNumber);
  invoke("flashEnemy", world().random().range(0.f, 1.5f));
  invoke("removeFlash", flashDuration);
}

// Can also be called by name without hitByFlash, so it drops the target and sets isFlashed itself.
void EnemyController::flashEnemy() {
  if (target) {
    target.reset();
    cancelInvoke("fireAtPlayer");
  }
  isFlashed = true;
  if (GameController* gc = gameController()) gc->showFlashEffect();
  setBool("aimPlayer", false);
  trigger("flashed");
}

void EnemyController::removeFlash() {
  isFlashed = false;
  setBool("aimPlayer", true);
  // Must come before the firing is restarted below, or it would cancel the calls just queued.
  cancelInvoke();
  if (GameController* gc = gameController()) target = gc->fpsPlayer;
  // Without a side-step component the move-and-fire cycle has nothing to move: it stands and fires.
  if (cantMove || !enemyMovement) startRepeatingFire(fireSpeed);
  else startMovingAgain();
}

void EnemyController::reflect(engine::TypeBuilder<EnemyController>& t) {
  reflectShared(t);
  t.field("bulletDamage", &EnemyController::bulletDamage)
      .field("fireDurationMin", &EnemyController::fireDurationMin)
      .field("fireDurationMax", &EnemyController::fireDurationMax)
      .field("moveDurationMin", &EnemyController::moveDurationMin)
      .field("moveDurationMax", &EnemyController::moveDurationMax)
      .field("enemyMovement", &EnemyController::enemyMovement)
      .field("cantMove", &EnemyController::cantMove)
      .field("enemyRunning", &EnemyController::enemyRunning)
      .field("isRunning", &EnemyController::isRunning)
      .method("stopAndFire", &EnemyController::stopAndFire)
      .method("startMovingAgain", &EnemyController::startMovingAgain)
      .method("flashEnemy", &EnemyController::flashEnemy)
      .method("removeFlash", &EnemyController::removeFlash)
      .method("stopRunningAndAim", &EnemyController::stopRunningAndAim);
}
