// The two end screens of a level: mission complete (reward, cleared level, double reward) and
// game over (failure count, continue offer after a rewarded video); and the HUD's registration.
#include <algorithm>

#include "engine/core/SaturatingAdd.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/Money.h"
#include "gameplay/Progress.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/SmoothMouseLook.h"
#include "services/IntegrationManager.h"

namespace {
// Seconds each row, the buttons, the centre line and the total take to grow from scale 0 to 1.
constexpr float kRowGrow = 0.2f;
// The heading runs the other way from the rows: it starts at 2.5 times its size and shrinks to 1
// in a twentieth of a second, so it lands while the rows are still growing.
constexpr float kHeadingSettle = 0.05f;
constexpr float kHeadingStartScale = 2.5f;
// Failures in a row count up to this and start again at 0.
constexpr int kFailuresInARowWrap = 4;
// Continues offered in one run of the application; the offer counter is never reset.
constexpr int kMostContinueOffers = 3;
// Assigned to the player's hit points on a continue, not added to what was left.
constexpr float kContinueHitPoints = 50;
}  // namespace

// Pays first and draws second. The payment depends on the store, the screen does not: without a
// store no level is raised and no money is added, yet the figures still appear. It may be called
// again while the screen is up, so the payment works from totalTemp2, while the labels take the
// figures of the latest call.
void UIController::showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                         int healthRemaining, int healthBonusReward) {
  show(hudParent, false, "hudParent", "showMissionCompleteUI");
  // Both sums saturate, so huge bonuses stop at the int limit. A wrapped, negative sum would be
  // turned into a payment of 0 by the max below.
  const int reward = engine::saturatingAdd(engine::saturatingAdd(enemiesReward, headshotsReward), healthBonusReward);
  if (engine::KeyValueStore* store = checks_.store(*this, "showMissionCompleteUI")) {
    // Runs on each call that has a store, even when the reward adds nothing new to pay.
    raiseLevelsCleared(*store);
    // Every kill at or above the level's total completes the mission again. The scene pays its
    // reward once: a later, larger reward pays only what it adds.
    const int unpaid = std::max(0, reward - totalTemp2);
    // Keeps totalTemp2 at the highest reward paid so far. With rewards of 300, 450 and 400 in
    // turn, the calls pay 300, 150 and 0, and totalTemp2 goes 300, 450, 450. It has to grow
    // together with the payment below, or the next call would pay the same money again.
    totalTemp2 += unpaid;
    addDollars(*store, unpaid);
  }

  const char* op = "showMissionCompleteUI";
  show(missionCompleteParent, true, "missionCompleteParent", op);
  setText(enemiesKilledVal, std::to_string(enemiesKilled), "enemiesKilledVal", op);
  setText(enemiesKilledBonus, std::to_string(enemiesReward), "enemiesKilledBonus", op);
  setText(headShotsVal, std::to_string(headShots), "headShotsVal", op);
  setText(headShotsBonus, std::to_string(headshotsReward), "headShotsBonus", op);
  setText(healthRemainingVal, std::to_string(healthRemaining) + "%", "healthRemainingVal", op);
  setText(healthRemainingBonus, std::to_string(healthBonusReward), "healthRemainingBonus", op);

  using engine::ui::Ease;
  // The animations are all started in this one call, so no row waits for the one before it. The
  // overshooting ease makes the parts swell slightly past full size before they settle.
  enter(buttonParent, 0, 1, kRowGrow, Ease::EaseOutBack, "buttonParent");
  enter(levelClearHeading, kHeadingStartScale, 1, kHeadingSettle, Ease::Linear, "levelClearHeading");
  enter(totalRewardParent, 0, 1, kRowGrow, Ease::EaseOutBack, "totalRewardParent");
  enter(centerLine, 0, 1, kRowGrow, Ease::EaseOutBack, "centerLine");
  enter(enemiesKilledRow, 0, 1, kRowGrow, Ease::EaseOutBack, "enemiesKilledRow");
  setText(totalRewardText, std::to_string(enemiesReward), "totalRewardText", op);
  if (engine::AudioSource* counter = counterSound.get()) counter->Stop();
  enter(headShotsRow, 0, 1, kRowGrow, Ease::EaseOutBack, "headShotsRow");
  enter(healtBonusRow, 0, 1, kRowGrow, Ease::EaseOutBack, "healtBonusRow");
  setText(totalRewardText, std::to_string(reward), "totalRewardText", op);
  if (engine::AudioSource* counter = counterSound.get()) counter->Stop();

  // The offer is open only if a rewarded video is ready at this moment. Without the ad services
  // the button keeps the state it already had.
  if (IntegrationManager* services = IntegrationManager::Instance.get())
    if (engine::ui::Button* button = checks_.need(*this, doubleRewardBtn, "doubleRewardBtn", op))
      button->interactable = services->HasRewardedVideo();
  // Remembered for doubleReward, which shows twice this figure. Unlike totalTemp2 it is simply
  // overwritten, and it is set even when there was no store to pay into.
  totalRewardEarned = reward;
  placementHook(EventName::OnGameComplete);
}

// Pays the scene's reward a second time and closes the offer. It does not check that a video was
// watched, so the caller must call it only after one.
void UIController::doubleReward() {
  // Adds the whole amount paid so far: after 450 in rewards another 450 goes in, 900 altogether.
  // totalTemp2 stays at 450, so a later reward of 500 is still measured against the single reward
  // and pays 50.
  if (engine::KeyValueStore* store = checks_.store(*this, "doubleReward"))
    addDollars(*store, totalTemp2);
  setText(totalRewardText, std::to_string(engine::saturatingAdd(totalRewardEarned, totalRewardEarned)), "totalRewardText",
          "doubleReward");
  // Disabled so that a second press cannot ask for the same reward again. This happens even if the
  // store was not there.
  if (engine::ui::Button* button = checks_.need(*this, doubleRewardBtn, "doubleRewardBtn", "doubleReward"))
    button->interactable = false;
}

// Each failure ends in one of two ways: the player is offered a continue, or the button is hidden
// and the failure ad hook gets its chance. The two never happen in the same call.
void UIController::showGameOver() {
  show(hudParent, false, "hudParent", "showGameOver");
  show(gameOverParent, true, "gameOverParent", "showGameOver");
  // Goes 1, 2, 3 and then 0 on the fourth failure, so the stored value stays between 0 and 3.
  Globals::levelsFailedOnTrot = (Globals::levelsFailedOnTrot + 1) % kFailuresInARowWrap;
  IntegrationManager* services = IntegrationManager::Instance.get();
  // Missing ad services count as no video, which leads to the branch without a continue.
  const bool videoReady = services && services->HasRewardedVideo();
  // The offer is made while RewardedLoop is 0, 1 or 2; from 3 on the button stays hidden even if a
  // video is ready.
  if (Globals::RewardedLoop >= kMostContinueOffers || !videoReady) {
    show(FailContinueButton, false, "FailContinueButton", "showGameOver");
    showAd();
  } else {
    show(FailContinueButton, true, "FailContinueButton", "showGameOver");
    // Counts the offer when it is shown, not when it is taken, so a declined continue uses one up.
    // A failure without a ready video does not.
    ++Globals::RewardedLoop;
  }
}

// Calls the failure hook at most once for each time showAds is true, then clears the flag. Later
// failures pass through silently while it stays false.
void UIController::showAd() {
  if (!showAds) return;
  placementHook(EventName::OnGameFail);
  showAds = false;
}

// Only starts the video; the player is revived in afterWatchedRewarded. Without the ad services it
// reports the problem and leaves the game-over screen as it is. RewardedLoop is not touched,
// because showGameOver has already counted this offer.
void UIController::ResumeGame() {
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (!services) {
    checks_.report(*this, "there is no IntegrationManager", "ResumeGame");
    return;
  }
  // The video finishes after this call has returned, so the callback captures nothing and takes
  // the controller from whileAlive instead of holding a bare this.
  services->ShowRewardedVideo(whileAlive(*this, [](UIController& u) { u.afterWatchedRewarded(); }));
}

// Gives the player health, then reverses the screen changes of showGameOver and lets time run. The
// failure count, the offer count and showAds keep their values.
void UIController::afterWatchedRewarded() {
  GameController* controller = GameController::instance.get();
  engine::GameObject* body = controller ? controller->fpsPlayer.get() : nullptr;
  // Each link from controller to body to component may be null, and a null anywhere ends in the
  // single report below.
  FPSPlayer* player = body ? body->getComponent<FPSPlayer>() : nullptr;
  if (player) player->hitPoints = kContinueHitPoints;
  else checks_.report(*this, "GameController.instance.fpsPlayer carries no FPSPlayer", "the continue");
  // Done even when no player was found, so a broken reference does not leave the game stuck on the
  // game-over screen.
  show(hudParent, true, "hudParent", "the continue");
  show(gameOverParent, false, "gameOverParent", "the continue");
  // Comes last, so the health and the screens are already set when world time runs again.
  world().time().resume();
}

// Registers members under string names, which keep the members' own spelling, as in healtBonusRow;
// a rename must keep both in step with whatever looks them up. Running state is registered too, so
// a preset matters: totalTemp2 starting at 100 would cut a first reward of 300 to a payment of
// 200. The static instanse, checks_, the two routines, updateEnemyCount and playClick are left
// out.
void UIController::reflect(engine::TypeBuilder<UIController>& t) {
  t.field("sceneName", &UIController::sceneName)
      .field("hudParent", &UIController::hudParent)
      .field("levelStartParent", &UIController::levelStartParent)
      .field("startMissionBtn", &UIController::startMissionBtn)
      .field("missionCompleteParent", &UIController::missionCompleteParent)
      .field("hpParent", &UIController::hpParent)
      .field("gameOverParent", &UIController::gameOverParent)
      .field("hintMenuParent", &UIController::hintMenuParent)
      .field("hintBtnObj", &UIController::hintBtnObj)
      .field("hintDeatilObj", &UIController::hintDeatilObj)
      .field("hintDetailText", &UIController::hintDetailText)
      .field("missionDetailText", &UIController::missionDetailText)
      .field("levelClearHeading", &UIController::levelClearHeading)
      .field("enemiesKilledRow", &UIController::enemiesKilledRow)
      .field("headShotsRow", &UIController::headShotsRow)
      .field("healtBonusRow", &UIController::healtBonusRow)
      .field("buttonParent", &UIController::buttonParent)
      .field("totalRewardParent", &UIController::totalRewardParent)
      .field("centerLine", &UIController::centerLine)
      .field("totalRewardText", &UIController::totalRewardText)
      .field("enemiesKilledVal", &UIController::enemiesKilledVal)
      .field("headShotsVal", &UIController::headShotsVal)
      .field("healthRemainingVal", &UIController::healthRemainingVal)
      .field("enemiesKilledBonus", &UIController::enemiesKilledBonus)
      .field("headShotsBonus", &UIController::headShotsBonus)
      .field("healthRemainingBonus", &UIController::healthRemainingBonus)
      .field("hostageLevelCompleteParent", &UIController::hostageLevelCompleteParent)
      .field("loadingScreen", &UIController::loadingScreen)
      .field("timerObj", &UIController::timerObj)
      .field("flashbangBtn", &UIController::flashbangBtn)
      .field("grenadeBtn", &UIController::grenadeBtn)
      .field("flashBangInstructionPopup", &UIController::flashBangInstructionPopup)
      .field("ammoText", &UIController::ammoText)
      .field("ammoReserveText", &UIController::ammoReserveText)
      .field("ammoFillImage", &UIController::ammoFillImage)
      .field("HPText", &UIController::HPText)
      .field("grenadeCountText", &UIController::grenadeCountText)
      .field("flashbangCountText", &UIController::flashbangCountText)
      .field("headShotEffect", &UIController::headShotEffect)
      .field("bombBtn", &UIController::bombBtn)
      .field("plantBombCompletedParent", &UIController::plantBombCompletedParent)
      .field("pauseMenuParent", &UIController::pauseMenuParent)
      .field("btnClick", &UIController::btnClick)
      .field("counterSound", &UIController::counterSound)
      .field("totalRewardEarned", &UIController::totalRewardEarned)
      .field("doubleRewardBtn", &UIController::doubleRewardBtn)
      .field("sensitivityslider", &UIController::sensitivityslider)
      .field("gc", &UIController::gc)
      .field("soundsImg", &UIController::soundsImg)
      .field("soundsOn", &UIController::soundsOn)
      .field("soundsOff", &UIController::soundsOff)
      .field("smoothMouseLook", &UIController::smoothMouseLook)
      .field("fireButton", &UIController::fireButton)
      .field("autoShootBtn", &UIController::autoShootBtn)
      .field("manualFireChosen", &UIController::manualFireChosen)
      .field("autoFireChosen", &UIController::autoFireChosen)
      .field("FailContinueButton", &UIController::FailContinueButton)
      .field("isAutoAim", &UIController::isAutoAim)
      .field("enemyCount", &UIController::enemyCount)
      .field("totalTemp2", &UIController::totalTemp2)
      .field("showAds", &UIController::showAds)
      .method("updateAmmoInfo", &UIController::updateAmmoInfo)
      .method("updateAmmoReserve", &UIController::updateAmmoReserve)
      .method("updateHealth", &UIController::updateHealth)
      .method("updateFlashCounter", &UIController::updateFlashCounter)
      .method("updateGrenadeCounter", &UIController::updateGrenadeCounter)
      .method("showGrenadeBtns", &UIController::showGrenadeBtns)
      .method("hideGrenadeBtns", &UIController::hideGrenadeBtns)
      .method("showMissionCompleteUI", &UIController::showMissionCompleteUI)
      .method("showGameOver", &UIController::showGameOver)
      .method("showPauseMenu", &UIController::showPauseMenu)
      .method("hidePauseMenu", &UIController::hidePauseMenu)
      .method("showHintDetails", &UIController::showHintDetails)
      .method("showHintAndTimer", &UIController::showHintAndTimer)
      .method("showHostageLevelComplete", &UIController::showHostageLevelComplete)
      .method("showBombBtn", &UIController::showBombBtn)
      .method("enableBombBtn", &UIController::enableBombBtn)
      .method("hideBombBtn", &UIController::hideBombBtn)
      .method("showBombTimer", &UIController::showBombTimer)
      .method("doubleReward", &UIController::doubleReward)
      .method("AutoAimPress", &UIController::AutoAimPress)
      .method("loadMainMenu", &UIController::loadMainMenu)
      .method("restartLevel", &UIController::restartLevel)
      .method("WatchReplay", &UIController::WatchReplay)
      .method("ResumeGame", &UIController::ResumeGame)
      .method("afterWatchedRewarded", &UIController::afterWatchedRewarded)
      .method("setUpHUdButton", &UIController::setUpHUdButton)
      .method("showFlashBangInstructions", &UIController::showFlashBangInstructions)
      .method("gotFlashBangInstructions", &UIController::gotFlashBangInstructions)
      .method("sensitivitySliderOnClick", &UIController::sensitivitySliderOnClick)
      .method("soundsBtnOnClick", &UIController::soundsBtnOnClick)
      .method("setUpSound", &UIController::setUpSound)
      .method("onClickNextSurvivel", &UIController::onClickNextSurvivel)
      .method("onClickRestartSurvivel", &UIController::onClickRestartSurvivel)
      .method("onClickReplayLevelSurvivel", &UIController::onClickReplayLevelSurvivel);
}
