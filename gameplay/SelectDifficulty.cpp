/*
 * Keeps three things in step: the marked button, the stored DifficultyLevel and, where a game
 * controller is set, its DifficultySettings. onEnable only reads the store and marks; a press
 * marks, stores, then applies.
 */
#include "gameplay/SelectDifficulty.h"

#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ChoiceRow.h"
#include "gameplay/DifficultySettings.h"

void SelectDifficulty::onEnable() {
  if (engine::KeyValueStore* store = checks_.store(*this, "showing the difficulty buttons"))
    engine::ui::showChoice(difficultyButtonImage, store->getInt("DifficultyLevel", 0), selected, nonSelected);
}

void SelectDifficulty::onClickDifficultyButton(int difficultyLevel) {
  // An index outside the image list is refused before anything changes, so the store never
  // receives a level from here that has no button.
  if (difficultyLevel < 0 || difficultyLevel >= static_cast<int>(difficultyButtonImage.size())) {
    checks_.report(*this, "there is no difficulty button " + std::to_string(difficultyLevel), "onClickDifficultyButton");
    return;
  }
  engine::ui::showChoice(difficultyButtonImage, difficultyLevel, selected, nonSelected);
  engine::KeyValueStore* store = checks_.store(*this, "onClickDifficultyButton");
  if (!store) return;
  store->setInt("DifficultyLevel", difficultyLevel);
  store->save();
  // Tested directly instead of through need, because an empty gameController is normal in the menu
  // and must not be logged. A controller object without the settings component is reported.
  if (engine::GameObject* hub = gameController.get()) {
    if (DifficultySettings* table = hub->getComponent<DifficultySettings>())
      table->setDifficulty(store->getInt("DifficultyLevel", 0));
    else checks_.report(*this, "gameController carries no DifficultySettings", "onClickDifficultyButton");
  }
}

void SelectDifficulty::reflect(engine::TypeBuilder<SelectDifficulty>& t) {
  t.field("gameController", &SelectDifficulty::gameController)
      .field("selected", &SelectDifficulty::selected)
      .field("nonSelected", &SelectDifficulty::nonSelected)
      .field("difficultyButtonImage", &SelectDifficulty::difficultyButtonImage)
      .method("onClickDifficultyButton", &SelectDifficulty::onClickDifficultyButton);
}
