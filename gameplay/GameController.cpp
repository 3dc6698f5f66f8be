// The game controller's scene start, its frame, the music fades, the environment pieces and the
// map icons. The buttons are in GameControllerControls.cpp, the ends of a level in
// GameControllerOutcome.cpp.
#include "gameplay/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLayer.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/MiniMap.h"
#include "enemies/AI.h"
#include "enemies/TerroristController.h"
#include "frontend/GameplayScene.h"
#include "gameplay/DifficultySettings.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/MobleInputController.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "services/IntegrationManager.h"

using engine::GameObject;

namespace {
constexpr float kMusicVolume = 0.4f;
// In volume units: the full fade between 0 and kMusicVolume takes 0.4 / 0.5 = 0.8 seconds.
constexpr float kMusicFadePerSecond = 0.5f;
}  // namespace

// The steps depend on each other: the level must be shown and linked before the player can be
// placed at its start and its mission details handed to the HUD. Without a store nothing is set up
// at all, since the gun, the chapter and the sound setting are read from it.
void GameController::onCreate() {
  engine::KeyValueStore* store = checks_.store(*this, "the scene start");
  if (!store) return;

  checks_.setActive(*this, shootBtn, store->getString("isManualShoot", "YES") == "YES", "shootBtn", "the scene start");
  // The roots in levels are switched off first, so that showLevel further down turns on just the
  // one to play, whatever state the scene was saved in.
  for (auto& l : levels)
    if (GameObject* o = l.get()) o->setActive(false);
  mainGunIndex = store->getInt("SelectedGunIndex", 0);
  sendEvent(Globals::selectedGunType == SelectedGunType::Assault ? "Assault_Selected" : "Assault_Sniper");
  // firstWeapon counts one higher than weapons does: main gun 0 becomes firstWeapon 1.
  if (PlayerWeapons* pw = checks_.need(*this, playerWeapons, "playerWeapons", "the scene start"))
    pw->firstWeapon = mainGunIndex + 1;
  // Play starts at normal speed, whatever scale was left on the world's clock.
  world().time().setTimeScale(1);

  if (!isSurvivalMode) {
    // showLevel returns nothing; it sets level only when it finds a root with a LevelController,
    // which is why level is tested next. The number counts from 1 and the list from 0, so level 7
    // is entry 6.
    showLevel(Globals::currentLevelNumber - 1);
    if (!level) {
      // A mission the menu offers before its level is built: back to the menu, which says so,
      // rather than an empty place with a start button.
      engine::logWarning("GameController: this scene holds no level " + std::to_string(Globals::currentLevelNumber) +
                         " yet; back to the menu");
      // Stored before the scene change is asked for, since this key is how the menu learns what
      // happened. The return that follows keeps the HUD, the music and the start event from
      // running for a level that is not there.
      store->setInt(kMissionNotReadyKey, 1);
      world().scenes().loadScene("MainMenu");
      return;
    }
    if (LevelController* lc = level.get())
      if (GameObject* start = checks_.need(*this, lc->playerStartingPosition, "level.playerStartingPosition",
                                           "placing the player"))
        placePlayer(*start, engine::eulerToQuat(lc->startRotationAngles));
  } else {
    // Has to come before showLevel: in chapter 3 it replaces entries of levels, and showLevel
    // picks the wave's root from that list.
    InitSurvivalLevelArray();
    showLevel(survivalLevelNo);
    const int chapter = store->getInt("SurvivalChapter", 1);
    if (GameObject* start =
            checks_.entry(*this, survivalModePosition, chapter - 1, "survivalModePosition", "placing the player"))
      placePlayer(*start, start->transform().rotation());
  }

  UIController* hud = checks_.need(*this, ui, "ui", "the level-start screen");
  if (hud) {
    if (LevelController* lc = level.get()) startRoutine(hud->showLevelStartDetails(lc->missionDetails));
  }
  updateAmmoInfo();
  readThrowableStock();

  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->GameEvent(EventName::OnLoading, 0);
  // Sound is a switch: 1, which is also the default, gives full master volume and other values
  // give silence. The music fade works on its own source's volume, so it runs the same way with
  // the sound off.
  if (auto* audio = world().service<engine::AudioLayer>())
    audio->setMasterVolume(store->getInt("Sound", 1) == 1 ? 1.f : 0.f);
  startMusicFade(fadeInMusic());

  if (!instance) instance = this;
  checks_.setActive(*this, seceondryGunButton, true, "seceondryGunButton", "the scene start");
  checks_.setActive(*this, mainGunBottun, false, "mainGunBottun", "the scene start");

  if (!once) {
    once = true;
    sendLevelEvent("Start_");
  }
}

// Switches on one root and links the two controllers in both directions, level here and gc over
// there. When no root or no LevelController is found, level stays as it was, so a caller that
// needs the level must test it afterwards.
void GameController::showLevel(int index) {
  GameObject* root = checks_.entry(*this, levels, index, "levels", "showing the level to play");
  if (!root) return;
  root->setActive(true);
  LevelController* lc = root->getComponent<LevelController>();
  if (!lc) {
    checks_.report(*this, "level root \"" + root->name() + "\" carries no LevelController", "the scene start");
    return;
  }
  level = lc;
  lc->gc = this;
}

// Only the position is read from start. The rotation is passed apart because a campaign level
// gives its own Euler angles, while a survival start uses the rotation of the start object.
void GameController::placePlayer(const GameObject& start, const glm::quat& rotation) {
  GameObject* player = checks_.need(*this, mainPlayer, "mainPlayer", "placing the player");
  if (!player) return;
  player->transform().setPosition(start.transform().position());
  player->transform().setRotation(rotation);
}

void GameController::InitSurvivalLevelArray() {
  engine::KeyValueStore* store = checks_.store(*this, "InitSurvivalLevelArray");
  // isSurvivalMode belongs to the scene and GameMode to the store. This method goes by the store,
  // so the villages and the level list stay untouched unless the stored mode is Survival.
  if (!store || store->getString("GameMode") != "Survival") return;
  if (store->getInt("SurvivalChapter", 0) == 3) {
    checks_.setActive(*this, towerVillage, true, "towerVillage", "InitSurvivalLevelArray");
    checks_.setActive(*this, joyStick, true, "joyStick", "InitSurvivalLevelArray");
    // The tower's waves take the place of the first entries; a longer tower list is cut to the
    // length of levels rather than written past its end.
    const std::size_t n = std::min(towerLevels.size(), levels.size());
    if (n < towerLevels.size())
      checks_.report(*this, "towerLevels is longer than levels", "InitSurvivalLevelArray (extra tower waves left out)");
    // With ten levels and four tower waves, entries 0 to 3 are replaced and 4 to 9 keep what they
    // held.
    for (std::size_t i = 0; i < n; ++i) levels[i] = towerLevels[i];
  } else {
    checks_.setActive(*this, groundVillage, true, "groundVillage", "InitSurvivalLevelArray");
    checks_.setActive(*this, joyStick, false, "joyStick", "InitSurvivalLevelArray");
  }
  // The scene's navigation mesh was built at load, from what was shown then; the village just
  // shown is where the soldiers of its waves walk.
  if (auto* nav = world().service<engine::NavLayer>()) nav->rebuild();
}

// Relies on onCreate having switched the level's root on, because setDifficulty reaches only
// enemies on active objects. An object without DifficultySettings is accepted silently, and its
// enemies keep the values they came with.
void GameController::onStart() {
  DifficultySettings* difficulty = gameObject().getComponent<DifficultySettings>();
  if (!difficulty) return;
  if (engine::KeyValueStore* store = checks_.store(*this, "applying the difficulty"))
    difficulty->setDifficulty(store->getInt("DifficultyLevel", 0));
}

// The HUD is kept current by reading the values again each frame, so code that changes ammo,
// stocks, kills or health does not have to tell the HUD. Without ui the rest of the frame's work
// is skipped, including the refresh of playerHP.
void GameController::onUpdate() {
  updateAmmoInfo();
  UIController* hud = checks_.need(*this, ui, "ui", "the HUD counters");
  if (!hud) return;
  readThrowableStock();
  // The enemy count goes through the static instanse rather than ui, and is worked out on the
  // spot: 12 enemies with 5 killed shows 7.
  if (UIController* shown = UIController::instanse.get())
    if (LevelController* lc = level.get()) shown->updateEnemyCount(lc->totalEnemiesCount - lc->enemiesKilled);
  if (FPSPlayer* body = checks_.need(*this, _fpsPlayer, "_fpsPlayer", "the health display")) {
    // Truncation drops the fraction, so 99.9 hit points show as 99, and 0.6 already shows as 0
    // although the body still has some left.
    playerHP = static_cast<int>(std::trunc(body->hitPoints));
    hud->updateHealth(playerHP);
  }
}

// Compares the drawn weapon with the entries of weapons by pointer, and falls back to the entry at
// mainGunIndex. The result can be null when that index yields no gun, so the caller has to test
// it.
WeaponBehavior* GameController::gunInHand() {
  // While a throwable or the bare hands are up, the display stays on the main gun.
  if (PlayerWeapons* pw = playerWeapons.get())
    if (WeaponBehavior* current = pw->CurrentWeaponBehaviorComponent.get())
      for (const auto& gun : weapons)
        if (gun.get() == current) return current;
  return checks_.entry(*this, weapons, mainGunIndex, "weapons", "updateAmmoInfo");
}

// Runs at scene start and every frame, and is also registered for calls by name. When the HUD or
// the gun is missing, the display keeps its last values.
void GameController::updateAmmoInfo() {
  UIController* hud = checks_.need(*this, ui, "ui", "updateAmmoInfo");
  WeaponBehavior* w = gunInHand();
  if (!hud || !w) return;
  // The magazine against its capacity (a shell-by-shell gun reloads one round a step, which says
  // nothing about how full it is), and the rounds in reserve beside it.
  hud->updateAmmoInfo(w->bulletsLeft, w->bulletsPerClip);
  // A gun with 12 rounds in a 30-round magazine and 90 spare passes 12 and 30 above, and 90 here.
  hud->updateAmmoReserve(w->ammo);
}

// --- Music --------------------------------------------------------------------------------------

void GameController::startMusicFade(engine::Routine fade) {
  // A fade-out that starts while the fade-in still runs takes over; two fades would pull the
  // volume both ways at once.
  stopRoutine(musicFade_);
  // The handle is kept so that the next call can stop this fade. A music fade started with
  // startRoutine directly would escape that and could run against another one.
  musicFade_ = startRoutine(std::move(fade));
}

engine::Routine GameController::fadeInMusic() {
  engine::AudioSource* source = checks_.need(*this, music, "music", "fadeInMusic");
  if (!source) co_return;
  float volume = 0;
  // Silence is set before Play, so the first moment of music is not heard at whatever volume the
  // source had before.
  source->setVolume(volume);
  source->Play();
  // The exact float comparison works because std::min returns kMusicVolume itself once the sum
  // reaches or passes it. A frame with zero delta time adds nothing, so the fade simply waits.
  while (volume != kMusicVolume) {
    co_await engine::nextFrame();
    // The reference is tested again after each wait, since the source may have gone while the
    // routine was suspended. For the same reason the loop uses music and not the source pointer
    // taken at the top.
    if (!music) co_return;
    volume = std::min(kMusicVolume, volume + kMusicFadePerSecond * world().time().deltaTime());
    music->setVolume(volume);
  }
}

engine::Routine GameController::fadeOutMusic() {
  engine::AudioSource* source = checks_.need(*this, music, "music", "fadeOutMusic");
  if (!source) co_return;
  // Starts from the present volume rather than from kMusicVolume, so taking over from an
  // unfinished fade-in makes no jump: from 0.2 it reaches silence in 0.4 seconds.
  float volume = source->volume;
  while (volume != 0) {
    co_await engine::nextFrame();
    if (!music) co_return;
    // std::max lands on exactly 0, which ends the loop. The source is not stopped here; it goes on
    // at volume 0.
    volume = std::max(0.f, volume - kMusicFadePerSecond * world().time().deltaTime());
    music->setVolume(volume);
  }
}

// --- Environment and map icons ------------------------------------------------------------------

void GameController::setUpEnvoirment() {
  // Chooses the scenery to switch off by campaign level number, collecting the indices first and
  // applying them in the two loops at the end. Nothing is switched on here, so pieces that are not
  // listed must already be active. Numbers outside 1 to 20 match no branch and hide nothing.
  const int n = Globals::currentLevelNumber;
  std::vector<int> hidden;
  std::vector<int> hiddenSub;
  if (n >= 1 && n <= 5) {
    // Counting from 1 spares segments[0], the one piece levels 1 to 5 keep; with four segments
    // this hides 1, 2 and 3.
    for (int i = 1; i < static_cast<int>(segments.size()); ++i) hidden.push_back(i);
    // Level 1 also loses subsegment 0, and levels 4 and 5 lose subsegment 1; levels 2 and 3 lose
    // none.
    if (n == 1) hiddenSub.push_back(0);
    if (n == 4 || n == 5) hiddenSub.push_back(1);
  } else if (n == 6 || n == 20) {
    // From here on the indices are written out and go up to 3, so they fit a list of at least four
    // segments. Reordering that list in the scene changes what each level hides.
    hidden = {2, 3};
  } else if (n == 7) {
    // Of the first four segments only number 1 stays.
    hidden = {0, 2, 3};
  } else if (n == 8 || n == 9) {
    hidden = {0, 3};
  } else if (n == 10) {
    hidden = {0, 1, 3};
  } else if (n >= 11 && n <= 16) {
    hidden = {0, 1};
  } else if (n >= 17 && n <= 19) {
    // The order inside hidden has no effect, as each entry is just switched off; this hides the
    // same pieces as levels 8 and 9.
    hidden = {3, 0};
  }
  for (int i : hidden)
    if (GameObject* o = checks_.entry(*this, segments, i, "segments", "setUpEnvoirment")) o->setActive(false);
  for (int i : hiddenSub)
    if (GameObject* o = checks_.entry(*this, subsegments, i, "subsegments", "setUpEnvoirment")) o->setActive(false);
}

void GameController::creaateIconOnMap() {
  if (isIconOnMapCreated) return;
  LevelController* lc = checks_.need(*this, level, "level", "creaateIconOnMap");
  if (!lc) return;
  // Empty references in the list are passed over. The message is sent by name to the enemy's
  // object, so this code needs to know nothing about the component that makes the icon.
  for (auto& enemy : lc->levelEnemies)
    if (AI* ai = enemy.get()) world().sendMessage(ai->gameObject(), "createIconOnActiveMap");
  // Terrorists are not soldiers, so the level's list cannot name them: its own are found under it.
  for (TerroristController* t : lc->gameObject().getComponentsInChildren<TerroristController>())
    world().sendMessage(t->gameObject(), "createIconOnActiveMap");
  // So are the other enemies that carry a radar marker of their own (a tank).
  for (engine::ui::MiniMapMarker* m : lc->gameObject().getComponentsInChildren<engine::ui::MiniMapMarker>())
    m->createIconOnActiveMap();
  // Set last, and not on the early return for a missing level, so a call that came too soon can be
  // repeated and still create the icons.
  isIconOnMapCreated = true;
}

// The registered names are strings apart from the C++ identifiers, so renaming a member does not
// rename its entry, and a lookup by name goes on using the string as spelled here. The static
// instance and survivalLevelNo are not registered, and neither are the two music routines.
void GameController::reflect(engine::TypeBuilder<GameController>& t) {
  t.field("isSurvivalMode", &GameController::isSurvivalMode)
      .field("weapons", &GameController::weapons)
      .field("playerWeapons", &GameController::playerWeapons)
      .field("input", &GameController::input)
      .field("level", &GameController::level)
      .field("mainPlayer", &GameController::mainPlayer)
      .field("fpsPlayer", &GameController::fpsPlayer)
      .field("ui", &GameController::ui)
      .field("levels", &GameController::levels)
      .field("playerHP", &GameController::playerHP)
      .field("headShots", &GameController::headShots)
      .field("isGrenadeSelected", &GameController::isGrenadeSelected)
      .field("mainGunIndex", &GameController::mainGunIndex)
      .field("falseEffectObj", &GameController::falseEffectObj)
      .field("grenadeCount", &GameController::grenadeCount)
      .field("flashCount", &GameController::flashCount)
      .field("segments", &GameController::segments)
      .field("subsegments", &GameController::subsegments)
      .field("music", &GameController::music)
      .field("deathClips", &GameController::deathClips)
      .field("allMiniMaps", &GameController::allMiniMaps)
      .field("mainGunBottun", &GameController::mainGunBottun)
      .field("seceondryGunButton", &GameController::seceondryGunButton)
      .field("shootBtn", &GameController::shootBtn)
      .field("survivalModePosition", &GameController::survivalModePosition)
      .field("groundVillage", &GameController::groundVillage)
      .field("towerVillage", &GameController::towerVillage)
      .field("towerLevels", &GameController::towerLevels)
      .field("joyStick", &GameController::joyStick)
      .field("flashSound", &GameController::flashSound)
      .field("twice", &GameController::twice)
      .field("once", &GameController::once)
      .field("GamePaused", &GameController::GamePaused)
      .field("_fpsPlayer", &GameController::_fpsPlayer)
      .field("isIconOnMapCreated", &GameController::isIconOnMapCreated)
      .method("InitSurvivalLevelArray", &GameController::InitSurvivalLevelArray)
      .method("startMissionOnClick", &GameController::startMissionOnClick)
      .method("onFireBtnDown", &GameController::onFireBtnDown)
      .method("onFireBtnUp", &GameController::onFireBtnUp)
      .method("selectMainGun", &GameController::selectMainGun)
      .method("selectSecondaryGun", &GameController::selectSecondaryGun)
      .method("selectBomb", &GameController::selectBomb)
      .method("throughGrenade", &GameController::throughGrenade)
      .method("reloadWeapon", &GameController::reloadWeapon)
      .method("stopReload", &GameController::stopReload)
      .method("Zooming", &GameController::Zooming)
      .method("Crouch", &GameController::Crouch)
      .method("Jump", &GameController::Jump)
      .method("AddHeadShot", &GameController::AddHeadShot)
      .method("hitEnemy", &GameController::hitEnemy)
      .method("showFlashEffect", &GameController::showFlashEffect)
      .method("CustomFlashBang", &GameController::CustomFlashBang)
      .method("takePlayerDamage", &GameController::takePlayerDamage)
      .method("setMissionCompleted", &GameController::setMissionCompleted)
      .method("callMissionComplete", &GameController::callMissionComplete)
      .method("setGameOver", &GameController::setGameOver)
      .method("pauseGameOnClick", &GameController::pauseGameOnClick)
      .method("resumeGameOnclick", &GameController::resumeGameOnclick)
      .method("showHintOnClick", &GameController::showHintOnClick)
      .method("hintGotItOnClick", &GameController::hintGotItOnClick)
      .method("showHintMenu", &GameController::showHintMenu)
      .method("takePlayerInput", &GameController::takePlayerInput)
      .method("doubleRewardOnClick", &GameController::doubleRewardOnClick)
      .method("toMainMenu", &GameController::toMainMenu)
      .method("toNext", &GameController::toNext)
      .method("replayGame", &GameController::replayGame)
      .method("updateAmmoInfo", &GameController::updateAmmoInfo)
      .method("creaateIconOnMap", &GameController::creaateIconOnMap)
      .method("setUpEnvoirment", &GameController::setUpEnvoirment)
      .method("enablePlantBomb", &GameController::enablePlantBomb)
      .method("showBombBtn", &GameController::showBombBtn)
      .method("plantBombOnClick", &GameController::plantBombOnClick)
      .method("ChangePlayerPosition", &GameController::ChangePlayerPosition)
      .method("detotanteBomb", &GameController::detotanteBomb)
      .method("clearBombLevel", &GameController::clearBombLevel)
      .method("hitPipe", &GameController::hitPipe)
      .method("setHostageLevelCompleted", &GameController::setHostageLevelCompleted)
      .method("hostagesBurnt", &GameController::hostagesBurnt);
}
