/*
 * Wakes an idle enemy by handing the player to SimpleEnemy::sawPlayerInRange. On update it looks
 * for a level-wide alarm, lost health, a shot close by or a clear line of sight, and one of these
 * is enough. While the enemy is dead, flashed or already has a target, nothing is checked.
 */
#include "enemies/EnemySight.h"

#include <glm/geometric.hpp>

#include "enemies/PlayerLink.h"
#include "enemies/SimpleEnemy.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "gameplay/LevelController.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kEyeHeight = 1.6f;
constexpr double kShotHeardFor = 0.25;
}  // namespace

void EnemySight::onStart() {
  if (const auto* enemy = gameObject().getComponent<SimpleEnemy>()) startHP_ = enemy->HP;
}

bool EnemySight::seesPlayer(const engine::GameObject& player) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  const glm::vec3 eye = transform().position() + glm::vec3(0, kEyeHeight, 0);
  const auto* body = player.getComponent<FPSPlayer>();
  const glm::vec3 his = player.transform().position() + glm::vec3(0, body ? player_link::eyeHeight(*body) : 1.6f, 0);
  const float d = glm::distance(eye, his);
  if (d > sightRange) return false;
  // Without physics, range alone decides. Eyes almost at the same spot count as seeing, since the
  // direction below divides by d.
  if (!physics || d < 1e-3f) return true;
  for (const engine::Hit& hit :
       physics->raycastAll(eye, (his - eye) / d, d, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
    const engine::GameObject* o = hit.gameObject();
    if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
    return player_link::isPlayer(o);
  }
  // Nothing stood between the two eyes, even if the ray ended without touching his colliders.
  return true;
}

void EnemySight::onUpdate() {
  SimpleEnemy* enemy = gameObject().getComponent<SimpleEnemy>();
  if (!enemy || enemy->isDead || enemy->isFlashed || enemy->target) return;
  FPSPlayer* player = player_link::find(world());
  if (!player) return;
  engine::GameObject& him = player->gameObject();
  const float d = glm::distance(transform().position(), him.transform().position());
  const LevelController* level = enemy->levelController.get();
  // Tested left to right, so the sight ray is cast only when the cheaper tests have failed. Health
  // is compared with its value at start: a drop from 100 to 90 wakes the enemy at whatever
  // distance the player is.
  const bool woken = (wakeWithLevel && level && level->allEnemiesActive) || enemy->HP < startHP_ ||
                     (d <= hearingRange && player_link::firedAudiblyWithin(*player, kShotHeardFor)) ||
                     seesPlayer(him);
  if (woken) enemy->sawPlayerInRange(&him);
}

void EnemySight::reflect(engine::TypeBuilder<EnemySight>& t) {
  t.field("sightRange", &EnemySight::sightRange)
      .field("hearingRange", &EnemySight::hearingRange)
      .field("wakeWithLevel", &EnemySight::wakeWithLevel);
}
