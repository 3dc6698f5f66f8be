// The HUD's start-up, level start, counters, grenade buttons, hint, objective screens, settings
// and leaving. The two end screens (mission complete, game over) are in UIControllerEndScreens.cpp.
#include "gameplay/UIController.h"
#include "gameplay/TimerController.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ModalQueue.h"
#include "engine/ui/Tweener.h"
#include "gameplay/GameController.h"
#include "gameplay/MissionReplays.h"
#include "gameplay/Globals.h"
#include "gameplay/Progress.h"
#include "player/SmoothMouseLook.h"
#include "services/IntegrationManager.h"

namespace {
// Seconds between the briefing opening and the start button beginning to grow.
constexpr float kStartButtonDelay = 0.5f;
constexpr float kStartButtonGrow = 0.3f;
// Waves count from 0, so this is the tenth and last.
constexpr int kLastSurvivalWave = 9;
constexpr int kBombCountdown = 15;
}  // namespace

void UIController::onCreate() { instanse = this; }

// Without a store the whole start-up is skipped, the sounds and the slider included.
void UIController::onEnable() {
  engine::KeyValueStore* store = checks_.store(*this, "the HUD's start-up");
  if (!store) return;
  // Only the exact text YES means manual fire, so a store without this key starts in automatic
  // fire.
  const bool manual = store->getString("isManualShoot") == "YES";
  isAutoAim = !manual;
  show(autoShootBtn, !manual, "autoShootBtn", "the HUD's start-up");
  show(fireButton, manual, "fireButton", "the HUD's start-up");
  showFireMode(manual);
  // The sources are told apart by their order on the object: the first is the click, the second
  // the counter. Reordering them swaps the sounds, and a missing one leaves its reference empty.
  const auto sources = gameObject().getComponents<engine::AudioSource>();
  btnClick = sources.size() > 0 ? sources[0] : nullptr;
  counterSound = sources.size() > 1 ? sources[1] : nullptr;
  // Set without notifying, so that filling the slider in is not taken for the player moving it.
  if (engine::ui::Slider* slider = checks_.need(*this, sensitivityslider, "sensitivityslider", "the HUD's start-up"))
    slider->setValueWithoutNotify(store->getFloat("MySliderValue", 0.5f));
}

// --- Helpers --------------------------------------------------------------------------------------

void UIController::setText(const LabelRef& label, const std::string& text, const char* field, const char* operation) {
  if (engine::ui::Label* l = checks_.need(*this, label, field, operation)) l->setText(text);
}

void UIController::show(const ObjectRef& object, bool active, const char* field, const char* operation) {
  checks_.setActive(*this, object, active, field, operation);
}

// Grows or shrinks an object uniformly from one scale to another.
void UIController::enter(const ObjectRef& object, float from, float to, float seconds, engine::ui::Ease ease,
                         const char* field) {
  engine::GameObject* o = checks_.need(*this, object, field, "the screen's entrance");
  if (!o) return;
  // The starting scale is set before the object is activated, or it could be seen at its old size
  // first.
  o->transform().setLocalScale(glm::vec3(from));
  o->setActive(true);
  engine::ui::tweenScale(*o, glm::vec3(to), seconds, ease);
}

// A HUD without a click source stays silent and logs nothing.
void UIController::playClick() {
  if (engine::AudioSource* click = btnClick.get()) click->Play();
}

// Reports a button press to the integration services; without an IntegrationManager nothing
// happens.
void UIController::placementHook(EventName placement) {
  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->GameEvent(placement, 0);
}

// --- Level start and HUD values ----------------------------------------------------------------------

engine::Routine UIController::showLevelStartDetails(std::string message) {
  engine::GameObject* briefing = checks_.need(*this, levelStartParent, "levelStartParent", "showLevelStartDetails");
  if (!briefing) co_return;
  // A pop-up already on screen keeps it; the briefing opens when that one closes, and one that
  // comes later (the starting offer) waits for the briefing.
  const auto opened = std::make_shared<bool>(false);
  // The flag is shared between this routine and the callback, so it stays valid whichever of them
  // ends first.
  engine::ui::openModal(*this, *briefing, [this, message, opened] {
    openLevelStart(message);
    *opened = true;
  });
  // The game controller owns this routine (the HUD may not be running yet at the scene's
  // start), so the HUD may be gone when it wakes.
  const engine::Ref<UIController> self(this);
  // The panel is held by reference too, since it can be destroyed between frames.
  const engine::Ref<engine::GameObject> panel(briefing);
  // Waits frame by frame until the callback has run. It gives up when the HUD or the panel is
  // gone, or when the queue no longer holds the panel, so a dropped briefing does not leave it
  // waiting forever.
  while (!*opened) {
    engine::GameObject* waiting = panel.get();
    if (!self || !waiting || !engine::ui::modalHolds(*waiting)) co_return;
    co_await engine::nextFrame();
  }
  // openLevelStart has set the button's scale to 0, so it stays invisible through this half second
  // and then grows in 0.3 seconds. The HUD is looked up again afterwards because it may have gone
  // meanwhile.
  co_await engine::wait(kStartButtonDelay);
  if (UIController* hud = self.get())
    hud->enter(hud->startMissionBtn, 0, 1, kStartButtonGrow, engine::ui::Ease::EaseOutBack, "startMissionBtn");
}

// Text and button scale are set while the panel is still to be shown, so it appears with the new
// message and no start button.
void UIController::openLevelStart(const std::string& message) {
  setText(missionDetailText, message, "missionDetailText", "showLevelStartDetails");
  if (engine::GameObject* button = checks_.need(*this, startMissionBtn, "startMissionBtn", "showLevelStartDetails"))
    button->transform().setLocalScale(glm::vec3(0));
  show(levelStartParent, true, "levelStartParent", "showLevelStartDetails");
}

// Nothing here waits; the co_return is what makes the function a routine.
engine::Routine UIController::showHud() {
  show(levelStartParent, false, "levelStartParent", "showHud");
  show(hudParent, true, "hudParent", "showHud");
  co_return;
}

// With 12 of 30 rounds the label reads 12/30 and the bar is 0.4 full. Both numbers are cast first,
// since integer division would give 0.
void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets) {
  setText(ammoText, std::to_string(bulletsLeft) + "/" + std::to_string(totalBullets), "ammoText", "updateAmmoInfo");
  // A weapon that reloads nothing shows an empty bar rather than a division by zero.
  const float fill = totalBullets > 0 ? static_cast<float>(bulletsLeft) / static_cast<float>(totalBullets) : 0.f;
  if (engine::ui::Image* bar = checks_.need(*this, ammoFillImage, "ammoFillImage", "updateAmmoInfo"))
    bar->setFillAmount(fill);
}

// A negative reserve is shown as +0.
void UIController::updateAmmoReserve(int rounds) {
  // Optional: a HUD without the reserve label shows the magazine alone.
  if (ammoReserveText.get()) ammoReserveText->setText("+" + std::to_string(std::max(0, rounds)));
}

void UIController::updateHealth(int health) { setText(HPText, std::to_string(health), "HPText", "updateHealth"); }

void UIController::updateFlashCounter(int val) {
  setText(flashbangCountText, std::to_string(val), "flashbangCountText", "updateFlashCounter");
}

void UIController::updateGrenadeCounter(int val) {
  setText(grenadeCountText, std::to_string(val), "grenadeCountText", "updateGrenadeCounter");
}

void UIController::updateEnemyCount(int val) { setText(enemyCount, std::to_string(val), "enemyCount", "the enemies-left count"); }

// --- Grenade buttons ------------------------------------------------------------------------------------

void UIController::showGrenadeBtns() {
  show(grenadeBtn, true, "grenadeBtn", "showGrenadeBtns");
  show(flashbangBtn, true, "flashbangBtn", "showGrenadeBtns");
}

void UIController::hideGrenadeBtns() {
  show(grenadeBtn, false, "grenadeBtn", "hideGrenadeBtns");
  show(flashbangBtn, false, "flashbangBtn", "hideGrenadeBtns");
}

// Chooses the grenade buttons by level: none below 5 or on 15, both on 6 to 14 and above 15. Level
// 5 depends on whether it has been failed before.
void UIController::setUpHUdButton() {
  const int level = Globals::currentLevelNumber;
  if (level == 5) {
    engine::KeyValueStore* store = checks_.store(*this, "setUpHUdButton");
    // A missing store counts as not failed, so level 5 then starts with both buttons hidden.
    if (store && store->getInt("isLevel5FailedOnce", 0) == 1) {
      // The popup hides the HUD; gotFlashBangInstructions brings it back with the flashbang
      // button. The grenade button is hidden here so that it is not there when the HUD returns.
      showFlashBangInstructions();
      show(grenadeBtn, false, "grenadeBtn", "setUpHUdButton");
    } else {
      hideGrenadeBtns();
    }
  } else if (level < 5 || level == 15) {
    hideGrenadeBtns();
  } else {
    showGrenadeBtns();
  }
}

void UIController::showFlashBangInstructions() {
  show(hudParent, false, "hudParent", "showFlashBangInstructions");
  show(flashBangInstructionPopup, true, "flashBangInstructionPopup", "showFlashBangInstructions");
}

// Undoes showFlashBangInstructions and adds the flashbang button; the grenade button is left as it
// was.
void UIController::gotFlashBangInstructions() {
  show(hudParent, true, "hudParent", "gotFlashBangInstructions");
  show(flashBangInstructionPopup, false, "flashBangInstructionPopup", "gotFlashBangInstructions");
  show(flashbangBtn, true, "flashbangBtn", "gotFlashBangInstructions");
}

// --- Automatic fire ----------------------------------------------------------------------------------------

void UIController::AutoAimPress(bool isAutoShoot) {
  // Without a store the press changes nothing, so the screen does not show a mode that was not
  // stored.
  engine::KeyValueStore* store = checks_.store(*this, "AutoAimPress");
  if (!store) return;
  // The argument says whether the fire button is wanted: true goes back to manual fire.
  store->setString("isManualShoot", isAutoShoot ? "YES" : "NO");
  store->save();
  // From here on the flag, both buttons and the marks are set from the same argument, as onEnable
  // sets them from the stored text.
  isAutoAim = !isAutoShoot;
  show(autoShootBtn, !isAutoShoot, "autoShootBtn", "AutoAimPress");
  show(fireButton, isAutoShoot, "fireButton", "AutoAimPress");
  showFireMode(isAutoShoot);
}

void UIController::showFireMode(bool manual) {
  // Optional marks: a HUD without them simply shows none.
  if (engine::GameObject* o = manualFireChosen.get()) o->setActive(manual);
  if (engine::GameObject* o = autoFireChosen.get()) o->setActive(!manual);
}

// --- Pause menu, sound and sensitivity -----------------------------------------------------------------------

void UIController::showPauseMenu() {
  // The HUD is hidden and the menu opened even without a store; only the slider and the sound
  // setting are then left as they were.
  show(hudParent, false, "hudParent", "showPauseMenu");
  engine::KeyValueStore* store = checks_.store(*this, "showPauseMenu");
  if (engine::ui::Slider* slider = checks_.need(*this, sensitivityslider, "sensitivityslider", "showPauseMenu"))
    if (store) slider->setValueWithoutNotify(store->getFloat("Sensitivity", 0.5f));
  // Brings the icon and volume in line with the store before the menu becomes visible.
  setUpSound();
  show(pauseMenuParent, true, "pauseMenuParent", "showPauseMenu");
}

void UIController::hidePauseMenu() {
  show(hudParent, true, "hudParent", "hidePauseMenu");
  show(pauseMenuParent, false, "pauseMenuParent", "hidePauseMenu");
}

void UIController::sensitivitySliderOnClick() {
  engine::KeyValueStore* store = checks_.store(*this, "sensitivitySliderOnClick");
  engine::ui::Slider* slider = checks_.need(*this, sensitivityslider, "sensitivityslider", "sensitivitySliderOnClick");
  if (!store || !slider) return;
  // Both keys get the same value because showPauseMenu reads Sensitivity while onEnable reads
  // MySliderValue.
  store->setFloat("Sensitivity", slider->value());
  store->setFloat("MySliderValue", slider->value());
  // Called after the values are stored, since updateSensitivity is handed none.
  if (SmoothMouseLook* look = checks_.need(*this, smoothMouseLook, "smoothMouseLook", "sensitivitySliderOnClick"))
    look->updateSensitivity();
}

void UIController::soundsBtnOnClick() {
  engine::KeyValueStore* store = checks_.store(*this, "soundsBtnOnClick");
  if (!store) return;
  // An unset key counts as on, so the first press stores 0. Any stored value other than 1 turns to
  // 1.
  store->setInt("Sound", store->getInt("Sound", 1) == 1 ? 0 : 1);
  engine::logInfo("Called");
  setUpSound();
}

// Applies the stored setting to the icon and the volume. It only reads, so it can be called as
// often as a screen needs it.
void UIController::setUpSound() {
  engine::KeyValueStore* store = checks_.store(*this, "setUpSound");
  if (!store) return;
  const bool on = store->getInt("Sound", 1) == 1;
  if (engine::ui::Image* image = checks_.need(*this, soundsImg, "soundsImg", "setUpSound")) {
    image->setSprite(on ? soundsOn : soundsOff);
    // The image takes the new sprite's own size, so the two icons need not share one.
    image->setNativeSize();
  }
  // Sound is switched through the master volume, and this happens even when the icon's reference
  // is empty.
  if (auto* audio = world().service<engine::AudioLayer>()) audio->setMasterVolume(on ? 1.f : 0.f);
}

// --- Hint and objective screens ----------------------------------------------------------------------------------

void UIController::showHintDetails(std::string hintText) {
  setText(hintDetailText, hintText, "hintDetailText", "showHintDetails");
  show(hintBtnObj, false, "hintBtnObj", "showHintDetails");
  show(hintDeatilObj, true, "hintDeatilObj", "showHintDetails");
}

// Where timerObj carries a TimerController, making it active runs that component's onEnable, which
// starts the countdown.
void UIController::showHintAndTimer() {
  show(hintMenuParent, true, "hintMenuParent", "showHintAndTimer");
  show(hudParent, false, "hudParent", "showHintAndTimer");
  show(timerObj, true, "timerObj", "showHintAndTimer");
}

void UIController::showHostageLevelComplete() {
  show(hudParent, false, "hudParent", "showHostageLevelComplete");
  // Progress is raised before the screen appears; without a store the screen is still shown.
  if (engine::KeyValueStore* store = checks_.store(*this, "showHostageLevelComplete")) raiseLevelsCleared(*store);
  show(hostageLevelCompleteParent, true, "hostageLevelCompleteParent", "showHostageLevelComplete");
}

// The button appears but cannot be pressed until enableBombBtn.
void UIController::showBombBtn() {
  show(bombBtn, true, "bombBtn", "showBombBtn");
  // A plain get is enough, as show has already reported an empty reference.
  if (engine::GameObject* o = bombBtn.get())
    if (auto* button = o->getComponent<engine::ui::Button>()) button->interactable = false;
}

void UIController::enableBombBtn() {
  engine::GameObject* o = checks_.need(*this, bombBtn, "bombBtn", "enableBombBtn");
  auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
  // An empty reference was reported by need, so only an object without a Button is reported below.
  if (button) button->interactable = true;
  else if (o) checks_.report(*this, "bombBtn carries no Button", "enableBombBtn");
}

void UIController::hideBombBtn() { show(bombBtn, false, "bombBtn", "hideBombBtn"); }

void UIController::showBombTimer() {
  engine::GameObject* timer = checks_.need(*this, timerObj, "timerObj", "showBombTimer");
  TimerController* countdown = timer ? timer->getComponent<TimerController>() : nullptr;
  if (!countdown) {
    if (timer) checks_.report(*this, "timerObj carries no TimerController", "showBombTimer");
    return;
  }
  // These must be set before the object is activated, because TimerController::onEnable copies
  // totalTime into its running values. The label starts as 15 sec, and the added text joins it at
  // the first change of second.
  countdown->detonateBomb = true;
  countdown->totalTime = kBombCountdown;
  countdown->addtionalText = " to move away from the bomb";
  timer->setActive(true);
}

// --- Leaving -------------------------------------------------------------------------------------------------------

void UIController::loadMainMenu(bool isNext) {
  playClick();
  show(loadingScreen, true, "loadingScreen", "loadMainMenu");
  placementHook(isNext ? EventName::OnNextButton : EventName::OnHomeButton);
  // Runs ahead of the scene load. An empty gc is reported, and the menu is loaded all the same.
  if (GameController* controller = checks_.need(*this, gc, "gc", "loadMainMenu")) {
    if (isNext) controller->toNext();
    else controller->toMainMenu();
  }
  world().scenes().loadScene("MainMenu");
}

void UIController::restartLevel() {
  playClick();
  show(loadingScreen, true, "loadingScreen", "restartLevel");
  placementHook(EventName::OnReplayButton);
  // Loads the scene named by the sceneName field, unlike reloadActiveScene, which asks the scene
  // manager for the active one.
  world().scenes().loadScene(sceneName);
}

void UIController::WatchReplay() {
  playClick();
  MissionReplays* replays = MissionReplays::of(world());
  // The loading screen appears only once watch has accepted; otherwise the press gives a click and
  // the current screen stays.
  if (!replays || !replays->watch()) return;
  show(loadingScreen, true, "loadingScreen", "WatchReplay");
}

// The caller's name is passed in so that a warning about loadingScreen names the button that was
// pressed.
void UIController::reloadActiveScene(const char* operation) {
  show(loadingScreen, true, "loadingScreen", operation);
  world().scenes().loadScene(world().scenes().activeName());
}

void UIController::onClickNextSurvivel() {
  placementHook(EventName::OnNextButton);
  // survivalLevelNo is static and so outlives the scene; it has to be changed before the reload.
  // Wave 8 leads to 9, and 9 stays at 9, so the last wave repeats.
  GameController::survivalLevelNo = std::min(GameController::survivalLevelNo + 1, kLastSurvivalWave);
  reloadActiveScene("onClickNextSurvivel");
}

void UIController::onClickRestartSurvivel() {
  // Back to the first wave, which counts as 0.
  GameController::survivalLevelNo = 0;
  reloadActiveScene("onClickRestartSurvivel");
}

// survivalLevelNo is left alone, so the reloaded scene finds the same wave number.
void UIController::onClickReplayLevelSurvivel() { reloadActiveScene("onClickReplayLevelSurvivel"); }
