/*
 * Takes an explosive from its last hit point to its removal or reuse. ApplyDamage counts the
 * points down and starts the Detonate routine, which waits out damageDelay, shows and sounds the
 * blast, works out the damage for each target in reach and goes on into DetectDestroyed. That
 * waits for the sound to end before it hands the object to returnToPool. The detonated flag guards
 * the whole run, and ResetExplosiveObject clears it.
 */
#include "player/ExplosiveObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "player/Blast.h"
#include "player/Pooled.h"

namespace {
constexpr double kCleanupStep = 0.2;
constexpr float kWreckDrop = 2;
}  // namespace

void ExplosiveObject::onStart() {
  // The hitPoints set up beforehand become the value for re-arming; whatever initialHitPoints held
  // is overwritten.
  initialHitPoints = hitPoints;
  if (!aSource) aSource = gameObject().getComponent<engine::AudioSource>();
}

void ExplosiveObject::ApplyDamage(float damage) {
  if (!std::isfinite(damage)) {
    engine::logError("ExplosiveObject on \"" + gameObject().name() + "\": non-finite damage ignored");
    return;
  }
  hitPoints -= damage;
  if (hitPoints > 0 || detonated) return;
  // Set before the routine starts, so that hits landing during damageDelay cannot start a second
  // blast.
  detonated = true;
  startRoutine(Detonate());
  if (tankTransform) destroyTheTank();
}

void ExplosiveObject::destroyTheTank() {
  engine::GameObject& tank = *tankTransform;
  // An explosive carried by the tank leaves it first, or hiding the tank would silence the blast.
  if (gameObject().isDescendantOf(tank)) gameObject().setParent(nullptr, true);
  tank.setActive(false);
  if (!destroyTank.empty())
    world().instantiate(destroyTank.name, tank.transform().position() - glm::vec3(0, kWreckDrop, 0),
                        tank.transform().rotation());
  if (isTank)
    if (GameController* gc = GameController::instance.get())
      if (LevelController* level = gc->level.get()) level->EnemyKilled(&tank);
  // The removal is put off for a second, after the wreck has taken the tank's place and the level
  // has been told of the kill.
  world().destroy(tank, 1);
}

void ExplosiveObject::setShown(bool shown) {
  // An explosive that is its own mesh stays active, because switching it off would silence the
  // blast sound.
  if (engine::GameObject* mesh = meshObject.get(); mesh && mesh != &gameObject()) mesh->setActive(shown);
}

engine::Routine ExplosiveObject::Detonate() {
  co_await engine::wait(damageDelay);
  // Read after the wait, so a grenade still rolling goes off where it is now and not where it was
  // triggered.
  const glm::vec3 center = transform().position();
  Blast::showEffect(world(), center);
  setShown(false);
  if (engine::AudioSource* sound = aSource.get()) {
    // The pitch follows slow motion: at time scale 0.5 it lies between 0.375 and 0.5. The floor of
    // 0.05 keeps it above zero when time stands still.
    const float scale = std::max(world().time().timeScale(), 0.05f);
    sound->pitch = world().random().range(0.75f * scale, scale);
    sound->apply();
    sound->Play();
  }
  audioPlayed = true;

  Blast blast(world(), gameObject(), center);
  for (engine::Collider* c : blast.reachable(radius, blastMask, radius * 2)) {
    hitCollider = c;
    hitRigidbody = c->attachedRigidbody();
    // The damage falls in a straight line with the distance to the collider's object: 3.5 m away
    // with radius 7 it is 200 * 0.5 = 100. Amounts below 1 are left out, so the very rim of the
    // blast hurts nobody.
    explosionDamageAmt = explosionDamage * std::clamp(1 - glm::distance(center, c->transform().position()) / radius, 0.0f, 1.0f);
    if (explosionDamageAmt >= 1) blast.add(*c, explosionDamageAmt);
  }
  blast.deliver(true, blastForce, radius);
  hitCollider.reset();
  hitRigidbody.reset();
  if (objectPoolIndex == 0)
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(false);
  co_await DetectDestroyed();
}

engine::Routine ExplosiveObject::DetectDestroyed() {
  for (;;) {
    co_await engine::wait(kCleanupStep);
    if (engine::AudioSource* sound = aSource.get(); sound && sound->isPlaying()) continue;
    // Re-armed before it is handed back, so whoever takes it from the pool next gets it with full
    // hit points.
    if (objectPoolIndex != 0) ResetExplosiveObject();
    returnToPool(gameObject(), objectPoolIndex);
    co_return;
  }
}

void ExplosiveObject::ResetExplosiveObject() {
  detonated = false;
  audioPlayed = false;
  hitPoints = initialHitPoints;
  setShown(true);
}

void ExplosiveObject::reflect(engine::TypeBuilder<ExplosiveObject>& t) {
  t.field("hitPoints", &ExplosiveObject::hitPoints)
      .field("initialHitPoints", &ExplosiveObject::initialHitPoints)
      .field("explosionDamage", &ExplosiveObject::explosionDamage)
      .field("damageDelay", &ExplosiveObject::damageDelay)
      .field("explosionDamageAmt", &ExplosiveObject::explosionDamageAmt)
      .field("blastForce", &ExplosiveObject::blastForce)
      .field("radius", &ExplosiveObject::radius)
      .field("blastMask", &ExplosiveObject::blastMask)
      .field("detonated", &ExplosiveObject::detonated)
      .field("audioPlayed", &ExplosiveObject::audioPlayed)
      .field("objectPoolIndex", &ExplosiveObject::objectPoolIndex)
      .field("aSource", &ExplosiveObject::aSource)
      .field("destroyTank", &ExplosiveObject::destroyTank)
      .field("tankTransform", &ExplosiveObject::tankTransform)
      .field("isTank", &ExplosiveObject::isTank)
      .field("meshObject", &ExplosiveObject::meshObject)
      .method("ApplyDamage", &ExplosiveObject::ApplyDamage)
      .method("ResetExplosiveObject", &ExplosiveObject::ResetExplosiveObject);
}
