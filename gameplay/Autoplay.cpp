#include "gameplay/Autoplay.h"

#include <cmath>
#include <iostream>

#include "engine/core/SaturatingAdd.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Json.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameplayScene.h"
#include "gameplay/DifficultySettings.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/Money.h"
#include "gameplay/UIController.h"
#include "player/AutoPlayer.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace {

using engine::GameObject;

// The longest a level may take before the run counts as a timeout, in game seconds.
constexpr double kTimeBudget = 300;

// The object that carries the player's control record: the built-in player sits beside it.
engine::GameObject* playerObject(engine::World& world) {
  InputControl* in = world.findObjectOfType<InputControl>();
  return in ? &in->gameObject() : nullptr;
}

void setAutoplay(engine::World& world, bool on) {
  engine::GameObject* player = playerObject(world);
  if (!player) {
    engine::logWarning("autoplay: this scene has no player");
    return;
  }
  AutoPlayer* bot = player->getComponent<AutoPlayer>();
  if (on && !bot) player->addComponent<AutoPlayer>();
  else if (bot) bot->setEnabled(on);
  if (!on)
    if (InputControl* in = player->getComponent<InputControl>()) {
      in->moveX = in->moveY = in->lookX = in->lookY = 0;
      in->fireHold = in->sprintHold = in->reloadPress = false;
    }
}

bool startButtonShown() {
  const GameController* gc = GameController::instance.get();
  const UIController* hud = gc ? gc->ui.get() : nullptr;
  const engine::GameObject* button = hud ? hud->startMissionBtn.get() : nullptr;
  return button && button->activeInHierarchy();
}

// A bomb or hostage level is won on its own end screen, not by the kill count.
bool objectiveCleared(const GameController& gc) {
  const UIController* hud = gc.ui.get();
  if (!hud) return false;
  for (const GameObject* screen : {hud->plantBombCompletedParent.get(), hud->hostageLevelCompleteParent.get()})
    if (screen && screen->activeInHierarchy()) return true;
  return false;
}

}  // namespace

void registerAutoplayTypes(engine::World& world) { world.registry().add<AutoPlayer>("AutoPlayer"); }

void installAutoplayHook(engine::Application& app) {
  app.scenarioHooks().autoplay = [&app](bool on) { setAutoplay(app.world(), on); };
}

int runAutoplay(engine::Application& app) {
  const engine::AppOptions& o = app.options();
  engine::World& world = app.world();
  engine::KeyValueStore& store = app.store();
  const bool survival = o.survival.has_value();
  const int level = o.level.value_or(1);
  if (survival) {
    store.setString("GameMode", "Survival");
    store.setInt("SurvivalChapter", *o.survival);
    store.setInt("Game Type", 2);  // as the menu's survival path leaves it: the wave lines shown
    GameController::survivalLevelNo = o.wave.value_or(1) - 1;
    Globals::gameMode = *o.survival == 1 ? GameMode::Survival_Ziyou
                        : *o.survival == 2 ? GameMode::Survival_Bellum
                                           : GameMode::Survival_Turrim;
  } else {
    store.setString("GameMode", "Campaign");
    Globals::currentLevelNumber = level;
    Globals::gameMode = GameMode::Campaign_Solo;
  }
  store.setString("PlayMode", "Solo");
  store.setString("isManualShoot", "YES");
  if (o.difficulty) store.setInt("DifficultyLevel", *o.difficulty);
  const std::string scene = gameplaySceneFor(survival ? "Survival" : "Campaign", level);
  std::string error;
  if (!app.loadFirstScene(scene, error)) {
    std::cerr << "fieldfire: cannot play " << (survival ? "that survival wave" : "level " + std::to_string(level))
              << ": " << error << "\n";
    return 2;
  }
  const int dollarsBefore = store.getInt("Dollars");
  // Tap the start button as a player does, so everything bound to it runs, once the level-start
  // screen shows it (a tap on a hidden button does nothing).
  std::string clickError = "the level-start screen never showed its start button";
  for (int i = 0; i < 5 * o.fps && !clickError.empty(); ++i) {
    app.frame();
    if (startButtonShown() && app.scenarioHooks().click &&
        app.scenarioHooks().click("UIController.startMissionBtn", clickError) && !startButtonShown())
      clickError.clear();
  }
  if (!clickError.empty()) engine::logWarning("autoplay: " + clickError);
  if (GameController* gc = GameController::instance.get(); !gc || !gc->level) {
    std::cerr << "fieldfire: cannot play " << (survival ? "that survival wave" : "level " + std::to_string(level))
              << ": the scene " << scene << " holds no such level yet\n";
    return 2;
  }
  setAutoplay(world, true);
  // A survival wave is held where it starts (the square's nest, the watchtower): the soldiers
  // come in through the lanes, and walking out to meet them leaves the back open to the next lane.
  if (survival)
    if (engine::GameObject* player = playerObject(world))
      if (AutoPlayer* bot = player->getComponent<AutoPlayer>()) bot->holdPosition = true;

  std::string outcome = "timeout";
  const double start = world.time().timeSinceLevelLoad();
  double seconds = 0;
  for (long frame = 0; frame < static_cast<long>(kTimeBudget * 3 * o.fps); ++frame) {
    app.frame();
    seconds = world.time().timeSinceLevelLoad() - start;
    GameController* gc = GameController::instance.get();
    LevelController* lc = gc ? gc->level.get() : nullptr;
    const FPSPlayer* player = world.findObjectOfType<FPSPlayer>({.includeInactive = true});
    if ((lc && lc->totalEnemiesCount > 0 && lc->enemiesKilled >= lc->totalEnemiesCount) || (gc && objectiveCleared(*gc))) {
      outcome = "won";
      break;
    }
    if (player && player->isDead()) {
      outcome = "lost";
      break;
    }
    if (seconds >= kTimeBudget) break;
  }
  // Let the reward screen come up (1.5 game seconds after the last kill, which may come in slow
  // motion) so the reward is paid.
  if (outcome == "won") {
    const double shown = world.time().timeSinceLevelLoad() + 3;
    for (int i = 0; i < 12 * o.fps && world.time().timeSinceLevelLoad() < shown; ++i) app.frame();
  }
  GameController* gc = GameController::instance.get();
  const FPSPlayer* player = world.findObjectOfType<FPSPlayer>({.includeInactive = true});
  engine::Json line = engine::Json::object();
  if (survival) {
    line["survival"] = *o.survival;
    line["wave"] = o.wave.value_or(1);
  } else {
    line["level"] = level;
  }
  line["scene"] = scene;
  // The row the enemies play with (-1: the scene has none, or not the one asked for).
  const DifficultySettings* difficulty = world.findObjectOfType<DifficultySettings>();
  line["difficulty"] = difficulty ? difficulty->appliedRow() : -1;
  line["seed"] = o.seed;
  line["outcome"] = outcome;
  line["seconds"] = std::round(seconds * 100) / 100;
  line["kills"] = gc && gc->level ? gc->level->enemiesKilled : 0;
  line["enemies"] = gc && gc->level ? gc->level->totalEnemiesCount : 0;
  line["headShots"] = gc ? gc->headShots : 0;
  line["health"] = player ? static_cast<int>(std::max(0.f, player->hitPoints)) : 0;
  if (app.meanDrawnFrameMs() > 0) line["frameMs"] = std::round(app.meanDrawnFrameMs() * 100) / 100;
  line["reward"] = engine::saturatingAdd(store.getInt("Dollars"), -static_cast<long long>(dollarsBefore));
  std::cout << line.dump() << std::endl;
  return 0;
}
