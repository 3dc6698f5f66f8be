/*
 * Derives each level button's state from the stored LevelsCleared count and keeps the chosen level
 * in Globals::currentLevelNumber. Showing a button sets its number, lock and highlight and
 * collects the scene's other level buttons; a press changes the shared level and then has each
 * collected button redraw itself from it. A second component moves its image's alpha up and down
 * between two bounds.
 */
#include "frontend/LevelBtnController.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "frontend/MainMenuController.h"
#include "gameplay/Globals.h"

namespace {
constexpr float kPulseLow = 0.3f;
constexpr float kPulseHigh = 1.0f;
constexpr float kPulseRate = 1.5f;  // alpha per second
}  // namespace

// Without a store the count is 0, which leaves level 1 open and locks the rest.
int LevelBtnController::levelsCleared() {
  engine::KeyValueStore* store = checks_.store(*this, "reading LevelsCleared");
  return store ? store->getInt("LevelsCleared", 0) : 0;
}

void LevelBtnController::showLocked(bool isLocked, const char* operation) {
  checks_.setActive(*this, locked, isLocked, "locked", operation);
  // The lock overlay only shows the state; the button itself refuses a locked level's press.
  if (auto* button = gameObject().getComponent<engine::ui::Button>()) button->interactable = !isLocked;
}

// With LevelsCleared at 4, next is 5: buttons 1 to 4 are open, 5 is highlighted and becomes the
// current level, and 6 upwards are locked. If no button carries the next number, the current level
// stays as it was.
void LevelBtnController::onEnable() {
  if (engine::ui::Label* text = checks_.need(*this, levelNoText, "levelNoText", "showing a level button"))
    text->setText(std::to_string(levelNumber));
  const int next = levelsCleared() + 1;
  if (levelNumber > next) {
    showLocked(true, "showing a level button");
    checks_.setActive(*this, selected, false, "selected", "showing a level button");
  } else if (levelNumber < next) {
    showLocked(false, "showing a level button");
    checks_.setActive(*this, selected, false, "selected", "showing a level button");
  } else {
    showLocked(false, "showing a level button");
    checks_.setActive(*this, selected, true, "selected", "showing a level button");
    Globals::currentLevelNumber = levelNumber;
  }
  // Buttons shown in the same step as this one may not be active yet; they count all the same.
  engine::FindOptions wholeScene;
  wholeScene.includeInactive = true;
  // The button can be shown again and again, so the list is rebuilt to avoid duplicates.
  levelsButton.clear();
  for (LevelBtnController* b : world().findObjectsOfType<LevelBtnController>(wholeScene)) levelsButton.push_back(b);
}

void LevelBtnController::OnClickLevel() {
  // A locked level's button cannot be used; a press that reaches here another way is refused too.
  if (levelNumber > levelsCleared() + 1) return;
  if (MainMenuController* menu = MainMenuController::instance.get()) menu->playClick();
  // Must be set before the loop, because updateLevelStatus compares each button's number with it
  // to move the highlight.
  Globals::currentLevelNumber = levelNumber;
  for (const auto& b : levelsButton)
    if (LevelBtnController* button = b.get()) button->updateLevelStatus();
}

void LevelBtnController::updateLevelStatus() {
  const bool isLocked = levelNumber > levelsCleared() + 1;
  showLocked(isLocked, "updateLevelStatus");
  checks_.setActive(*this, selected, false, "selected", "updateLevelStatus");
  if (levelNumber == Globals::currentLevelNumber) checks_.setActive(*this, selected, true, "selected", "updateLevelStatus");
}

void LevelBtnController::reflect(engine::TypeBuilder<LevelBtnController>& t) {
  t.field("levelNumber", &LevelBtnController::levelNumber)
      .field("locked", &LevelBtnController::locked)
      .field("selected", &LevelBtnController::selected)
      .field("levelNoText", &LevelBtnController::levelNoText)
      .field("levelsButton", &LevelBtnController::levelsButton)
      .field("unloacked", &LevelBtnController::unloacked)
      .method("OnClickLevel", &LevelBtnController::OnClickLevel)
      .method("updateLevelStatus", &LevelBtnController::updateLevelStatus);
}

// Each enabling starts by heading down to the low bound.
void LevelBtnAnimationController::onEnable() { target_ = kPulseLow; }

void LevelBtnAnimationController::onUpdate() {
  auto* image = gameObject().getComponent<engine::ui::Image>();
  if (!image) return;
  const float step = kPulseRate * world().time().deltaTime();
  const float a = image->alpha();
  // The min and max stop the step exactly on the target, which the equality tests below need to
  // turn the pulse round. One way takes 0.7 / 1.5, about 0.47 seconds.
  image->setAlpha(a < target_ ? std::min(target_, a + step) : std::max(target_, a - step));
  if (image->alpha() == kPulseLow) target_ = kPulseHigh;
  else if (image->alpha() == kPulseHigh) target_ = kPulseLow;
}
