/*
 * Before each physics step it casts a ray along the bullet's velocity, as long as the distance
 * that step will cover, and destroys the bullet at the first hit that counts as cover. At a speed
 * of 100 and a step of 0.02 s it looks 2 units ahead.
 */
#include "enemies/BulletWallStop.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/FPSPlayer.h"

void BulletWallStop::onCreate() { body_ = gameObject().getComponent<engine::Rigidbody>(); }

void BulletWallStop::onFixedUpdate() {
  engine::Rigidbody* body = body_.get();
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!body || !physics || stopped) return;
  const glm::vec3 v = body->velocity();
  const float step = glm::length(v) * world().time().fixedDeltaTime();
  // A bullet at rest has no direction, and dividing by its zero speed below would give an invalid
  // ray.
  if (!std::isfinite(step) || step <= 1e-5f) return;
  const glm::vec3 from = transform().position();
  for (const engine::Hit& hit :
       physics->raycastAll(from, v / glm::length(v), step, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
    engine::GameObject* o = hit.gameObject();
    if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
    // The player is the bullet's own business; bodies that move (the shooter's own limbs, other
    // fighters, loose props) are not cover.
    if (o->getComponentInParent<FPSPlayer>() || hit.rigidbody) continue;
    // Set before the destroy call, so a further physics step on this object does nothing.
    stopped = true;
    world().destroy(gameObject());
    return;
  }
}

void BulletWallStop::reflect(engine::TypeBuilder<BulletWallStop>& t) { t.field("stopped", &BulletWallStop::stopped); }
