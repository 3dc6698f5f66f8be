#include "gameplay/PlayerTriggerController.h"

#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"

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
  // Only a carried bomb has a button, though: before the pickup and after planting there is
  // none to bring up.
  if (!isPlantBombLevel) return;
  LevelController* lc = level("the plant zone's exit");
  if (!lc) return;
  GameController* gc = lc->gc.get();
  if (!gc) {
    checks_.report(*this, "the level's gc is empty", "the plant zone's exit");
    return;
  }
  const UIController* hud = gc->ui.get();
  const engine::GameObject* button = hud ? hud->bombBtn.get() : nullptr;
  if (button && button->activeSelf()) gc->showBombBtn();
}

void PlayerTriggerController::reflect(engine::TypeBuilder<PlayerTriggerController>& t) {
  t.field("isHostageLevel", &PlayerTriggerController::isHostageLevel)
      .field("isPlantBombLevel", &PlayerTriggerController::isPlantBombLevel)
      .field("isSpecialTrigger", &PlayerTriggerController::isSpecialTrigger)
      .field("enemiesToActivate", &PlayerTriggerController::enemiesToActivate)
      .method("onObjectEntered", &PlayerTriggerController::onObjectEntered)
      .method("onObjectExited", &PlayerTriggerController::onObjectExited);
}
