#include "gameplay/PlayerTriggerController.h"

#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"

void PlayerTriggerController::onTriggerEnter(engine::Collider& other) { onObjectEntered(&other.gameObject()); }

void PlayerTriggerController::onTriggerExit(engine::Collider& other) { onObjectExited(&other.gameObject()); }

LevelController* PlayerTriggerController::level(const char* operation) {
  engine::GameObject* root = gameObject().parent();
  LevelController* found = root ? root->getComponent<LevelController>() : nullptr;
  if (!found) checks_.report(*this, "the volume's parent carries no LevelController", operation);
  return found;
}

void PlayerTriggerController::onObjectEntered(engine::Ref<engine::GameObject> other) {
  engine::GameObject* player = other.get();
  if (!player || !player->compareTag("Player")) return;
  if (isHostageLevel) {
    // The hostage objective lives on the level root; it answers this message by name.
    engine::GameObject* root = gameObject().parent();
    if (!root || world().sendMessage(*root, "fireMolotove") == 0)
      checks_.report(*this, "the level root has no HostageLevelController",
                     "the hostage trigger");
    return;
  }
  LevelController* lc = level("the volume's entry");
  if (!lc) return;
  if (isPlantBombLevel) lc->enablePlantBomb();
  else if (isSpecialTrigger) lc->activateCertainEnemies(other, enemiesToActivate);
  else lc->playerEnterInRange(other);
}

void PlayerTriggerController::onObjectExited(engine::Ref<engine::GameObject> /*other*/) {
  // Any collider leaving the plant zone, not only the player, makes the plant button unusable.
  if (!isPlantBombLevel) return;
  LevelController* lc = level("the plant zone's exit");
  if (!lc) return;
  if (GameController* gc = lc->gc.get()) gc->showBombBtn();
  else checks_.report(*this, "the level's gc is empty", "the plant zone's exit");
}

void PlayerTriggerController::reflect(engine::TypeBuilder<PlayerTriggerController>& t) {
  t.field("isHostageLevel", &PlayerTriggerController::isHostageLevel)
      .field("isPlantBombLevel", &PlayerTriggerController::isPlantBombLevel)
      .field("isSpecialTrigger", &PlayerTriggerController::isSpecialTrigger)
      .field("enemiesToActivate", &PlayerTriggerController::enemiesToActivate)
      .method("onObjectEntered", &PlayerTriggerController::onObjectEntered)
      .method("onObjectExited", &PlayerTriggerController::onObjectExited);
}
