/*
 * Runs the shared part of an enemy whose firing cycle lives in a separate kind component.
 * sawPlayerInRange sets the target and starts that cycle; fireAtPlayer turns one cast ray into
 * damage. A flash stops the kind and queues two calls by name, flashEnemy for the reaction and
 * removeFlash for the recovery.
 */
#include "enemies/EnemyBase.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/LevelController.h"

#include "enemies/EnemyKinds.h"
#include "engine/core/Transform.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"

void EnemyBase::onEnable() {
  // A level set beforehand is kept; otherwise only the direct parent is searched.
  if (!levelController)
    if (engine::Transform* parent = transform().parent())
      levelController = parent->gameObject().getComponent<LevelController>();
  setUpBody();
}

EnemyKind* EnemyBase::kind() const {
  const engine::GameObject& o = gameObject();
  // A set flag decides alone: if its component is missing the result is null, and later flags are
  // not tried.
  if (isStationary) return o.getComponent<EnemyStationary>();
  if (isStraffer) return o.getComponent<EnemyStrafer>();
  if (isRunner) return o.getComponent<EnemyRunner>();
  if (isHider) return o.getComponent<EnemyHider>();
  return nullptr;
}

// For callers that cannot go on without a kind. Death and flash use kind() and carry on without
// one.
EnemyKind* EnemyBase::needKind(const char* operation) {
  EnemyKind* k = kind();
  if (!k) checks_.report(*this, "no kind component for its kind flag", operation);
  return k;
}

void EnemyBase::sawPlayerInRange(engine::Ref<engine::GameObject> player) {
  // A corpse does not wake; blinded, it sees nothing until the flash wears off.
  if (isFlashed || isDead) return;
  // Checked before any change, so an enemy without a kind keeps its old target and animation.
  EnemyKind* k = needKind("sawPlayerInRange");
  if (!k) return;
  target = player;
  setBool("aimPlayer", true);
  k->canLookAtPlayer = true;
  k->startCycle();
}

void EnemyBase::fireAtPlayer() {
  if (!target) return;
  const auto shot = castShot();
  if (!shot || !shot->hitPlayer) return;
  damagePlayer(*shot, fireStrength);
  showShot();
}

void EnemyBase::stopEverything() {
  if (EnemyKind* k = kind()) k->stopForDeath();
  isDead = true;
  // Drops a queued flashEnemy or removeFlash, which would otherwise animate the corpse or resume
  // its firing.
  cancelInvoke();
  stopAllRoutines();
}

void EnemyBase::hitByFlash(glm::vec3 flashPos) {
  if (isDead) return;
  isFlashed = true;
  if (EnemyKind* k = kind()) k->stopForFlash();
  flashDuration = flashDurationAt(glm::distance(transform().position(), flashPos), Globals::currentLevelNumber);
  // With a delay of 0.4 and a flashDuration of 0.3, removeFlash comes first and its cancelInvoke
  // drops the reaction.
  invoke("flashEnemy", world().random().range(0.f, 0.5f));
  invoke("removeFlash", flashDuration);
}

void EnemyBase::flashEnemy() {
  if (GameController* gc = gameController()) gc->showFlashEffect();
  faceRandomPoint();
  setBool("aimPlayer", false);
  trigger("flashed");
}

void EnemyBase::removeFlash() {
  isFlashed = false;
  setBool("aimPlayer", true);
  cancelInvoke();
  // The player becomes the target even if the enemy had not seen him before the flash.
  if (GameController* gc = gameController()) target = gc->fpsPlayer;
  if (EnemyKind* k = kind()) k->resumeFiring();
}

void EnemyBase::reflect(engine::TypeBuilder<EnemyBase>& t) {
  reflectShared(t);
  t.field("isStationary", &EnemyBase::isStationary)
      .field("isStraffer", &EnemyBase::isStraffer)
      .field("isRunner", &EnemyBase::isRunner)
      .field("isHider", &EnemyBase::isHider)
      .field("fireStrength", &EnemyBase::fireStrength)
      .method("flashEnemy", &EnemyBase::flashEnemy)
      .method("removeFlash", &EnemyBase::removeFlash);
}
