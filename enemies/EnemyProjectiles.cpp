/*
 * Moves two kinds of enemy shot and passes their damage to the player through player_link::damage.
 * EnemyBullet leaves its flight to the rigid body: it casts one long ray when made and afterwards
 * waits for a trigger contact. bulletNormal moves itself, sweeping a ray over each frame's step,
 * and sends ray hits and physics contacts alike to strike. Its active flag ties these together:
 * strike clears it, after which further moves and contacts do nothing.
 */
#include "enemies/EnemyProjectiles.h"

#include <cmath>

#include "enemies/PlayerLink.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kSightLine = 1000;

// Looks up through the parents, so a hit on a child object of the player counts as him.
FPSPlayer* carriedPlayer(engine::GameObject* o) { return o ? o->getComponentInParent<FPSPlayer>() : nullptr; }
}  // namespace

void EnemyBullet::onCreate() {
  myTransform = &gameObject();
  spawnPosition = transform().position();
  rigidBody = gameObject().getComponent<engine::Rigidbody>();
  glm::vec3 direction = transform().forward();
  if (engine::Rigidbody* body = rigidBody.get()) {
    const glm::vec3 v = body->velocity();
    // A velocity it already has decides the line. Below this length it counts as none, which also
    // keeps normalize from dividing by almost zero.
    if (glm::length(v) > 1e-4f) direction = glm::normalize(v);
    else if (launchSpeed > 0 && std::isfinite(launchSpeed)) body->setVelocity(direction * launchSpeed);
  }
  if (lifeTime > 0) world().destroy(gameObject(), lifeTime);
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return;
  // The line it was fired along: if the first thing on it is the player, he is hit now.
  for (const engine::Hit& hit :
       physics->raycastAll(spawnPosition, direction, kSightLine, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
    engine::GameObject* o = hit.gameObject();
    // The ray starts at the bullet itself, so its own parts are passed over. The next thing met
    // ends the loop, so a wall in front of the player spares him this hit. This relies on hits
    // coming nearest first.
    if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
    if (carriedPlayer(o)) hurt(*o);
    break;
  }
}

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
  if (!carriedPlayer(&other.gameObject())) return;
  hurt(other.gameObject());
  world().destroy(gameObject());
}

void EnemyBullet::hurt(engine::GameObject& playerPart) {
  FPSPlayer* player = carriedPlayer(&playerPart);
  if (!player) return;
  // At the default damage of 10, a bullet whose ray meets him and which then flies into him counts
  // 2 and passes on 10 twice.
  ++hitsDealt;
  player_link::damage(*player, static_cast<float>(damageBullet), &gameObject(), false);
}

void EnemyBullet::reflect(engine::TypeBuilder<EnemyBullet>& t) {
  t.field("damageBullet", &EnemyBullet::damageBullet)
      .field("launchSpeed", &EnemyBullet::launchSpeed)
      .field("lifeTime", &EnemyBullet::lifeTime)
      .field("myTransform", &EnemyBullet::myTransform)
      .field("spawnPosition", &EnemyBullet::spawnPosition)
      .field("rigidBody", &EnemyBullet::rigidBody)
      .field("hitsDealt", &EnemyBullet::hitsDealt)
      .method("SetDamageBullet", &EnemyBullet::SetDamageBullet);
}

void bulletNormal::onCreate() {
  fpsPlayer = player_link::find(world());
  move(world().time().deltaTime());
  // strike only switches the bullet off; this timed call is what removes it. Unlike EnemyBullet's
  // lifeTime, 0 here does not mean never.
  if (std::isfinite(LifeTime) && LifeTime >= 0) world().destroy(gameObject(), LifeTime);
}

void bulletNormal::onUpdate() { move(world().time().deltaTime()); }

void bulletNormal::move(float dt) {
  if (!gameObject().activeSelf()) return;
  const float step = speed * dt;
  // At speed 100 and 60 frames a second the step is about 1.67. A frame with no time passed gives
  // 0 and is skipped.
  if (!std::isfinite(step) || step <= 0) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 ahead = transform().forward();
  // At its speed a frame's step is longer than a wall is thick: what lies on the step is met
  // as a contact, or it would fly through.
  if (auto* physics = world().service<engine::PhysicsLayer>())
    for (const engine::Hit& hit :
         physics->raycastAll(from, ahead, step, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
      engine::GameObject* o = hit.gameObject();
      if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
      transform().setPosition(hit.point);
      strike(o);
      return;
    }
  transform().setPosition(from + ahead * step);
}

void bulletNormal::onCollisionEnter(const engine::Collision& collision) { strike(collision.gameObject); }

void bulletNormal::strike(engine::GameObject* other) {
  // The ray and a physics contact can both report a hit; the first switches the bullet off, so the
  // player is hurt once.
  if (!gameObject().activeSelf()) return;
  if (other && other->compareTag("Player"))
    if (FPSPlayer* player = other->getComponent<FPSPlayer>()) player_link::damage(*player, Damage, nullptr, false);
  gameObject().setActive(false);
}

void bulletNormal::reflect(engine::TypeBuilder<bulletNormal>& t) {
  t.field("LifeTime", &bulletNormal::LifeTime)
      .field("Damage", &bulletNormal::Damage)
      .field("speed", &bulletNormal::speed)
      .field("homingTrackingSpeed", &bulletNormal::homingTrackingSpeed)
      .field("target", &bulletNormal::target)
      .field("fpsPlayer", &bulletNormal::fpsPlayer)
      .method("SetTarget", &bulletNormal::SetTarget);
}
