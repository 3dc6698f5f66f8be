/*
 * Carries a shell from launch to blast. A collision or the end of its lifetime leads to Explode,
 * which shows the effect, damages the player within kBlastRadius and destroys the shell. The
 * damage is read from TankAIController at that moment, not stored in the shell.
 */
#include "enemies/CannonBullet.h"

#include "enemies/PlayerLink.h"
#include "enemies/TankAIController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/Blast.h"
#include "player/FPSPlayer.h"

void CannonBullet::onCreate() {
  rigid = gameObject().getComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rigid.get()) {
    // At a shell's speed a frame's step is longer than a wall is thick.
    body->collisionDetectionMode = engine::CollisionDetection::Continuous;
    body->interpolate = true;
    body->apply();
  }
}

void CannonBullet::onUpdate() {
  lifeTime += world().time().deltaTime();
  if (lifeTime > static_cast<float>(lifeTimeOfTheBullet) && gameObject().activeInHierarchy()) Explode();
}

void CannonBullet::onCollisionEnter(const engine::Collision&) { Explode(); }

void CannonBullet::Explode() {
  if (exploded) return;
  // Set before the effect and damage, so several contacts, or a contact and the lifetime ending
  // together, cause one blast.
  exploded = true;
  const glm::vec3 at = transform().position();
  if (explosionPrefab.empty()) Blast::showEffect(world(), at);
  else world().instantiate(explosionPrefab.name, at, transform().rotation());
  // Each of the player's colliders in the blast is a hit of its own.
  if (auto* physics = world().service<engine::PhysicsLayer>())
    for (engine::Collider* c : physics->overlapSphere(at, kBlastRadius)) {
      if (!c) continue;
      // Only colliders on the object that holds FPSPlayer count. Two of them in reach deal the
      // damage twice and raise hitsDealt by 2.
      if (FPSPlayer* player = c->gameObject().getComponent<FPSPlayer>()) {
        ++hitsDealt;
        player_link::damage(*player, static_cast<float>(TankAIController::bulletDamage), &gameObject(), false);
      }
    }
  world().destroy(gameObject());
}

void CannonBullet::reflect(engine::TypeBuilder<CannonBullet>& t) {
  t.field("explosionPrefab", &CannonBullet::explosionPrefab)
      .field("lifeTimeOfTheBullet", &CannonBullet::lifeTimeOfTheBullet)
      .field("lifeTime", &CannonBullet::lifeTime)
      .field("rigid", &CannonBullet::rigid)
      .field("exploded", &CannonBullet::exploded)
      .field("hitsDealt", &CannonBullet::hitsDealt);
}
