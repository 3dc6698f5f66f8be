/*
 * Gives the label the current level's translation key once, on start; a level without a key leaves
 * the label as it was.
 */
#include "frontend/ChangeTranslationKey.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"

void ChangeTranslationKey::onStart() {
  engine::ui::Localize* label = checks_.need(*this, missionDetail, "missionDetail", "the mission text");
  GameController* game = GameController::instance.get();
  LevelController* level = game ? game->level.get() : nullptr;
  if (!label) return;
  if (!level) {
    checks_.report(*this, "there is no current level", "the mission text");
    return;
  }
  // Returning before setTerm() keeps the label's own term.
  if (level->translationKey.empty()) return;
  label->setTerm(level->translationKey);
  label->setSecondaryTerm("");
  label->localize();
}
