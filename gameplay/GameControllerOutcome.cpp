// The ends of a level (mission complete, game over), pause, hint and leaving, the double reward,
// the level's analytics events and the objectives' entry points.
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelEventName.h"
#include "gameplay/Progress.h"
#include "gameplay/UIController.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "services/IntegrationManager.h"

namespace {
constexpr float kRewardScreenDelay = 1.5f;
constexpr int kRewardPerKill = 100;
constexpr int kRewardPerHeadShot = 50;
}  // namespace

// --- Analytics -------------------------------------------------------------------------------------

std::optional<std::string> GameController::levelEventName() const {
  return ::levelEventName(isSurvivalMode, Globals::gameMode, Globals::currentLevelNumber);
}

void GameController::sendEvent(const std::string& name) {
  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->SetEvent(name);
  else checks_.report(*this, "there is no IntegrationManager", "sending analytics events");
}

void GameController::sendLevelEvent(const char* prefix) {
  if (auto name = levelEventName()) sendEvent(prefix + *name);
}

// --- Mission complete and failure -------------------------------------------------------------------

void GameController::setMissionCompleted() {
  if (InputControl* in = controls("setMissionCompleted")) in->fireHold = false;
  startMusicFade(fadeOutMusic());
  invoke("callMissionComplete", kRewardScreenDelay);
}

void GameController::callMissionComplete() {
  if (!twice) {
    sendEvent("Complete_Mission");
    twice = true;
    sendLevelEvent("Complete_");
  }
  LevelController* lc = checks_.need(*this, level, "level", "callMissionComplete");
  UIController* hud = checks_.need(*this, ui, "ui", "callMissionComplete");
  if (!lc || !hud) return;
  const int kills = lc->enemiesKilled;
  // The health bonus is half of what is left, 0..50, rounded toward zero.
  const int health = std::clamp(playerHP, 0, 100);
  hud->showMissionCompleteUI(kills, kills * kRewardPerKill, headShots, headShots * kRewardPerHeadShot, playerHP,
                             static_cast<int>(std::trunc(health * 0.5)));
}

void GameController::setGameOver() {
  // The music stays silent from here, also after a continue: its fade must not bring it back.
  stopRoutine(musicFade_);
  if (engine::AudioSource* source = checks_.need(*this, music, "music", "setGameOver")) source->setVolume(0);
  world().time().pause();
  sendEvent("Fail_Mission");
  if (!twice) {
    twice = true;
    sendLevelEvent("Fail_");
  }
  if (UIController* hud = checks_.need(*this, ui, "ui", "setGameOver")) hud->showGameOver();
}

// --- Pause, hint and leaving ---------------------------------------------------------------------------

void GameController::pauseGameOnClick() {
  GamePaused = true;
  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->GameEvent(EventName::OnGamePause, 0);
  sendEvent("PauseButton");
  sendLevelEvent("Pause_");
  UIController* hud = checks_.need(*this, ui, "ui", "pauseGameOnClick");
  if (hud) hud->playClick();
  world().time().pause();
  if (hud) hud->showPauseMenu();
}

void GameController::resumeGameOnclick() {
  GamePaused = false;
  UIController* hud = checks_.need(*this, ui, "ui", "resumeGameOnclick");
  if (hud) hud->playClick();
  world().time().resume();
  if (hud) hud->hidePauseMenu();
}

void GameController::showHintOnClick() {
  UIController* hud = checks_.need(*this, ui, "ui", "showHintOnClick");
  if (hud) hud->playClick();
  world().time().pause();
  LevelController* lc = checks_.need(*this, level, "level", "showHintOnClick");
  if (hud && lc) hud->showHintDetails(lc->hintText);
}

void GameController::hintGotItOnClick() {
  world().time().resume();
  UIController* hud = checks_.need(*this, ui, "ui", "hintGotItOnClick");
  if (!hud) return;
  checks_.setActive(*this, hud->hintMenuParent, false, "ui.hintMenuParent", "hintGotItOnClick");
  checks_.setActive(*this, hud->hudParent, true, "ui.hudParent", "hintGotItOnClick");
}

void GameController::showHintMenu() {
  if (UIController* hud = checks_.need(*this, ui, "ui", "showHintMenu")) hud->showHintAndTimer();
}

void GameController::takePlayerInput() {
  if (MobleInputController* touch = checks_.need(*this, input, "input", "takePlayerInput")) {
    touch->walkBtnUnPressed();
    touch->runBtnUnPressed();
  }
  if (UIController* hud = checks_.need(*this, ui, "ui", "takePlayerInput"))
    checks_.setActive(*this, hud->hudParent, false, "ui.hudParent", "takePlayerInput");
}

void GameController::doubleRewardOnClick() {
  sendLevelEvent("RewardedClaim_");
  IntegrationManager* services = IntegrationManager::Instance.get();
  UIController* hud = checks_.need(*this, ui, "ui", "doubleRewardOnClick");
  if (!services || !hud) return;
  services->ShowRewardedVideo(whileAlive(*hud, [](UIController& u) { u.doubleReward(); }));
}

void GameController::toMainMenu() { sendLevelEvent(GamePaused ? "Abort_" : "Home_"); }

void GameController::toNext() { sendLevelEvent("Next_"); }

void GameController::replayGame() { sendLevelEvent("Replay_"); }

// --- Objectives ----------------------------------------------------------------------------------------

void GameController::enablePlantBomb() {
  if (UIController* hud = checks_.need(*this, ui, "ui", "enablePlantBomb")) hud->enableBombBtn();
}

void GameController::showBombBtn() {
  if (UIController* hud = checks_.need(*this, ui, "ui", "showBombBtn")) hud->showBombBtn();
}

void GameController::plantBombOnClick() { notAvailable("plantBombOnClick", "the bomb objective is"); }

void GameController::detotanteBomb() { notAvailable("detotanteBomb", "the bomb objective is"); }

void GameController::clearBombLevel() {
  world().time().pause();
  if (engine::KeyValueStore* store = checks_.store(*this, "clearBombLevel")) raiseLevelsCleared(*store);
  if (UIController* hud = checks_.need(*this, ui, "ui", "clearBombLevel"))
    checks_.setActive(*this, hud->plantBombCompletedParent, true, "ui.plantBombCompletedParent", "clearBombLevel");
}

void GameController::hitPipe() { notAvailable("hitPipe", "the hostage objective is"); }

void GameController::setHostageLevelCompleted() {
  world().time().pause();
  if (UIController* hud = checks_.need(*this, ui, "ui", "setHostageLevelCompleted")) hud->showHostageLevelComplete();
}

void GameController::hostagesBurnt() { setGameOver(); }
