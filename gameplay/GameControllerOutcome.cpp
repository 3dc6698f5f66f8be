// The ends of a level (mission complete, game over), pause, hint and leaving, the double reward,
// the level's analytics events and the objectives' entry points.
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/core/Log.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "gameplay/GameController.h"
#include "gameplay/HostageLevelController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelEventName.h"
#include "gameplay/Progress.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "services/IntegrationManager.h"

namespace {
constexpr float kRewardScreenDelay = 1.5f;
constexpr int kRewardPerKill = 100;
constexpr int kRewardPerHeadShot = 50;
constexpr float kAfterPlanting = 2.0f;
// Whoever stands this far from the bomb or farther is clear of the blast.
constexpr float kBombSafeDistance = 7.0f;
constexpr float kBombDamageToNpcs = 100;
constexpr float kBombDamageToPlayer = 200;
// This must stay longer than kRewardScreenDelay: when the blast finishes the level, the reward
// screen comes up 1.5 s later and clearBombLevel, at 2.0 s, can then see it and hold back its own
// screen.
constexpr float kBombClearDelay = 2.0f;
}  // namespace

// --- Analytics -------------------------------------------------------------------------------------

std::optional<std::string> GameController::levelEventName() const {
  // The leading :: is needed: without it the name finds this member, which takes no arguments, and
  // the call does not compile. An empty result means the level has no event name, and
  // sendLevelEvent then sends nothing.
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
  // onFireBtnDown leaves this flag up until the button is released; clearing it keeps a held
  // button from firing on through the delay before the reward screen.
  if (InputControl* in = controls("setMissionCompleted")) in->fireHold = false;
  startMusicFade(fadeOutMusic());
  invoke("callMissionComplete", kRewardScreenDelay);
}

void GameController::callMissionComplete() {
  // The flag is shared with setGameOver, so the level reports one outcome: whichever end comes
  // first sets it, and the other then skips its Complete_ or Fail_ event.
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
  // With 12 kills, 3 head shots and 75 health the screen gets 12 and 1200, 3 and 150, 75 and 37,
  // since 37.5 is cut to 37. The health shown is the raw playerHP; only the bonus uses the clamped
  // value.
  hud->showMissionCompleteUI(kills, kills * kRewardPerKill, headShots, headShots * kRewardPerHeadShot, playerHP,
                             static_cast<int>(std::trunc(health * 0.5)));
}

// Reached when takePlayerDamage brings the health to 0 and from hostagesBurnt, so both kinds of
// loss share the same silence, freeze, events and screen.
void GameController::setGameOver() {
  // The music stays silent from here, also after a continue: its fade must not bring it back.
  stopRoutine(musicFade_);
  if (engine::AudioSource* source = checks_.need(*this, music, "music", "setGameOver")) source->setVolume(0);
  world().time().pause();
  // Level 5 teaches the flashbang: a player who fails it once finds it, and how to use it, on
  // the next try (the HUD reads this when the level starts).
  const bool campaign = Globals::gameMode == GameMode::Campaign_Solo || Globals::gameMode == GameMode::Campaign_Team;
  // Both tests matter: the level number can still be 5 from the campaign while a survival mode is
  // played, and that failure must not set the flag.
  if (Globals::currentLevelNumber == 5 && campaign)
    if (engine::KeyValueStore* store = checks_.store(*this, "setGameOver")) store->setInt("isLevel5FailedOnce", 1);
  sendEvent("Fail_Mission");
  if (!twice) {
    twice = true;
    sendLevelEvent("Fail_");
  }
  if (UIController* hud = checks_.need(*this, ui, "ui", "setGameOver")) hud->showGameOver();
}

// --- Pause, hint and leaving ---------------------------------------------------------------------------

void GameController::pauseGameOnClick() {
  // toMainMenu reads this flag: leaving while it is set sends Abort_, otherwise Home_.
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
  // GamePaused is not touched here: the hint stops time as the pause menu does, but does not by
  // itself turn a later exit into Abort_.
  world().time().pause();
  LevelController* lc = checks_.need(*this, level, "level", "showHintOnClick");
  if (hud && lc) hud->showHintDetails(lc->hintText);
}

void GameController::hintGotItOnClick() {
  // Time resumes before the HUD is looked up, so a missing HUD cannot leave the world frozen.
  world().time().resume();
  UIController* hud = checks_.need(*this, ui, "ui", "hintGotItOnClick");
  if (!hud) return;
  checks_.setActive(*this, hud->hintMenuParent, false, "ui.hintMenuParent", "hintGotItOnClick");
  checks_.setActive(*this, hud->hudParent, true, "ui.hudParent", "hintGotItOnClick");
}

// HostageLevelController calls this once its fires are lit, after takePlayerInput has taken the
// HUD down. hintGotItOnClick is the step that shows it again.
void GameController::showHintMenu() {
  UIController* hud = checks_.need(*this, ui, "ui", "showHintMenu");
  if (!hud) return;
  hud->showHintAndTimer();
  // The HUD is down: the hint opens at once, so the player reads what to do and its button brings
  // the HUD back, rather than a lone hint button over the hidden controls.
  if (LevelController* lc = level.get()) hud->showHintDetails(lc->hintText);
}

void GameController::takePlayerInput() {
  if (MobleInputController* touch = checks_.need(*this, input, "input", "takePlayerInput")) {
    // The buttons are let go by hand before the HUD is hidden: a finger still on one could send no
    // release afterwards, and the player would keep moving.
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
  // The video ends later, perhaps after the scene has changed. The lambda therefore captures
  // nothing and receives the HUD through whileAlive, which ties the callback to that HUD's life.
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

// Each HUD step is skipped when there is no HUD, but the bomb still appears and the change of
// position is still scheduled two seconds on.
void GameController::plantBombOnClick() {
  UIController* hud = checks_.need(*this, ui, "ui", "plantBombOnClick");
  if (hud) {
    hud->playClick();
    checks_.setActive(*this, hud->hpParent, false, "ui.hpParent", "plantBombOnClick");
    hud->hideBombBtn();
  }
  if (LevelController* lc = checks_.need(*this, level, "level", "plantBombOnClick"))
    checks_.setActive(*this, lc->plantedBomb, true, "level.plantedBomb", "plantBombOnClick");
  if (hud) hud->showBombTimer();
  invoke("ChangePlayerPosition", kAfterPlanting);
}

void GameController::detotanteBomb() {
  UIController* hud = checks_.need(*this, ui, "ui", "detotanteBomb");
  if (hud) checks_.setActive(*this, hud->timerObj, false, "ui.timerObj", "detotanteBomb");
  LevelController* lc = checks_.need(*this, level, "level", "detotanteBomb");
  engine::GameObject* player = checks_.need(*this, fpsPlayer, "fpsPlayer", "detotanteBomb");
  engine::GameObject* bomb = lc ? checks_.need(*this, lc->plantedBomb, "level.plantedBomb", "detotanteBomb") : nullptr;
  if (!lc || !player || !bomb) return;
  // The distance is measured in three dimensions from the player, height included. A bomb 4 m away
  // on one axis and 6 m on another is about 7.2 m off, so the player is clear; at 4 and 5 it is
  // 6.4 m and the blast hits.
  const glm::vec3 at = player->transform().position();
  const float distance = glm::distance(at, bomb->transform().position());
  engine::logInfo("the bomb went off " + std::to_string(distance) + " m from the player");
  checks_.setActive(*this, lc->bombParticles, true, "level.bombParticles", "detotanteBomb");
  if (auto* blast = lc->gameObject().getComponent<engine::AudioSource>()) blast->Play();
  if (distance >= kBombSafeDistance) {
    // Only the clear branch hurts the NPCs and schedules clearBombLevel. A player caught in the
    // blast takes the damage alone, and the level is not marked cleared from here.
    for (AI* npc : world().findObjectsOfType<AI>())
      if (auto* body = npc->gameObject().getComponentInChildren<CharacterDamage>())
        body->ApplyDamage(kBombDamageToNpcs, at, at, player, true, true, {}, 0);
    invoke("clearBombLevel", kBombClearDelay);
  } else if (FPSPlayer* body = _fpsPlayer.get()) {
    body->ApplyDamage(kBombDamageToPlayer, {}, false);
  }
}

void GameController::clearBombLevel() {
  world().time().pause();
  // Progress is stored before the HUD checks, so it is kept even when the method returns early
  // with no screen of its own.
  if (engine::KeyValueStore* store = checks_.store(*this, "clearBombLevel")) raiseLevelsCleared(*store);
  UIController* hud = checks_.need(*this, ui, "ui", "clearBombLevel");
  if (!hud) return;
  // A blast that killed the last soldiers has already brought up the reward screen; the bomb's
  // own screen is not laid over it.
  if (const engine::GameObject* reward = hud->missionCompleteParent.get(); reward && reward->activeInHierarchy()) return;
  checks_.setActive(*this, hud->plantBombCompletedParent, true, "ui.plantBombCompletedParent", "clearBombLevel");
}

void GameController::hitPipe() {
  LevelController* lc = level.get();
  HostageLevelController* hostages = lc ? lc->gameObject().getComponent<HostageLevelController>() : nullptr;
  if (!hostages) {
    checks_.report(*this, "the level's root carries no HostageLevelController", "hitPipe");
    return;
  }
  // A shot at the pipe before the fires are lit breaks nothing.
  if (!hostages->molotovFired || pipeBroken_) return;
  // Set before the routine starts, so further hits on the pipe return above and breakThePipe runs
  // once.
  pipeBroken_ = true;
  if (UIController* hud = checks_.need(*this, ui, "ui", "hitPipe"))
    checks_.setActive(*this, hud->timerObj, false, "ui.timerObj", "hitPipe");
  startRoutine(hostages->breakThePipe());
}

void GameController::setHostageLevelCompleted() {
  world().time().pause();
  if (UIController* hud = checks_.need(*this, ui, "ui", "setHostageLevelCompleted")) hud->showHostageLevelComplete();
}

void GameController::hostagesBurnt() { setGameOver(); }
