/*
 * Keeps a level's kill count and passes what its volumes and enemies report on to the scene's
 * GameController. onStart decides whether the friendly soldier shows; after that the class acts
 * when called. EnemyKilled counts first, may complete the mission and then plays a death sound,
 * while the two bomb methods go straight through to the controller. The kill and bomb calls need
 * gc: when checks_ finds it missing, they go no further.
 */
#include "gameplay/LevelController.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "enemies/AI.h"
#include "enemies/EnemyBase.h"
#include "gameplay/GameController.h"

void LevelController::onCreate() {
  if (!instance) instance = this;
}

void LevelController::onStart() {
  GameController* controller = GameController::instance.get();
  // Hidden is the fallback: survival mode does not ask the store, and without a store the soldier
  // stays hidden too.
  bool show = false;
  if (controller && controller->isSurvivalMode) {
    show = false;
  } else if (auto* store = checks_.store(*this, "the friendly soldier's set-up")) {
    // A store without PlayMode yields "Campaign", so the soldier shows; the value "Solo" is what
    // hides him.
    show = store->getString("PlayMode", "Campaign") != "Solo";
  }
  // A level without a friendly soldier is normal (solo-only levels); nothing to report.
  if (engine::GameObject* soldier = freindlySlodier.get()) soldier->setActive(show);
}

void LevelController::playerEnterInRange(engine::Ref<engine::GameObject> /*player*/) {
  allEnemiesActive = true;
  checks_.setActive(*this, activationTrigger, false, "activationTrigger", "playerEnterInRange");
}

void LevelController::EnemyKilled(engine::Ref<engine::GameObject> enemy) {
  // Counted before gc is looked at, so the kill still enters the total when the controller is
  // missing.
  ++enemiesKilled;
  GameController* controller = checks_.need(*this, gc, "gc", "EnemyKilled");
  if (!controller) return;
  // With a total of 3 the third kill completes the mission, and its death sound is still played
  // afterwards.
  if (enemiesKilled >= totalEnemiesCount) controller->setMissionCompleted();
  playDeathSound(enemy.get());
}

// Dereferences gc without a test, so a caller must have checked it first, as EnemyKilled does.
void LevelController::playDeathSound(const engine::GameObject* enemy) {
  GameController& controller = *gc;
  // An empty list has no clip to pick, so this return has to stay ahead of the random index.
  if (controller.deathClips.empty()) return;
  engine::GameObject* player = checks_.need(*this, controller.fpsPlayer, "gc.fpsPlayer", "the death sound");
  auto* audio = world().service<engine::AudioLayer>();
  if (!player || !audio) return;
  const int pick = world().random().range(0, static_cast<int>(controller.deathClips.size()));
  const glm::vec3 p = player->transform().position();
  // The sound sits just ahead of the player, further the further away the enemy fell.
  const float d = enemy ? glm::distance(p, enemy->transform().position()) : 0.f;
  // An enemy 30 units away puts the clip at z + 3; a null enemy gives d = 0, the player's own
  // position.
  audio->playClipAtPoint(controller.deathClips[pick], {p.x, p.y, p.z + d / 10});
}

void LevelController::enablePlantBomb() {
  if (GameController* controller = checks_.need(*this, gc, "gc", "enablePlantBomb")) controller->enablePlantBomb();
}

void LevelController::pickupBomb() {
  if (GameController* controller = checks_.need(*this, gc, "gc", "pickupBomb")) controller->showBombBtn();
}

void LevelController::activateCertainEnemies(engine::Ref<engine::GameObject> /*player*/,
                                             std::vector<engine::Ref<engine::GameObject>> /*enemiesToActivate*/) {}

// The static instance and the private checks_ are not registered here.
void LevelController::reflect(engine::TypeBuilder<LevelController>& t) {
  t.field("startRotationAngles", &LevelController::startRotationAngles)
      .field("enemies", &LevelController::enemies)
      .field("allEnemiesActive", &LevelController::allEnemiesActive)
      .field("missionDetails", &LevelController::missionDetails)
      .field("translationKey", &LevelController::translationKey)
      .field("enemiesKilled", &LevelController::enemiesKilled)
      .field("gc", &LevelController::gc)
      .field("activationTrigger", &LevelController::activationTrigger)
      .field("hintText", &LevelController::hintText)
      .field("plantedBomb", &LevelController::plantedBomb)
      .field("bombParticles", &LevelController::bombParticles)
      .field("isSaperatelyTriggered", &LevelController::isSaperatelyTriggered)
      .field("totalEnemiesCount", &LevelController::totalEnemiesCount)
      .field("levelEnemies", &LevelController::levelEnemies)
      .field("playerStartingPosition", &LevelController::playerStartingPosition)
      .field("freindlySlodier", &LevelController::freindlySlodier)
      .method("playerEnterInRange", &LevelController::playerEnterInRange)
      .method("EnemyKilled", &LevelController::EnemyKilled)
      .method("enablePlantBomb", &LevelController::enablePlantBomb)
      .method("pickupBomb", &LevelController::pickupBomb)
      .method("ChangePlayerPosition", &LevelController::ChangePlayerPosition)
      .method("activateCertainEnemies", &LevelController::activateCertainEnemies);
}
