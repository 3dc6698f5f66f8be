#include "gameplay/Autoplay.h"

#include <cmath>
#include <iostream>

#include "engine/core/SaturatingAdd.h"
#include "engine/app/Application.h"
#include "engine/app/ReplayTape.h"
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
#include "gameplay/MissionReplays.h"
#include "gameplay/Money.h"
#include "gameplay/UIController.h"
#include "player/AutoPlayer.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/ReplayDriver.h"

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

// The whole store as a replay keeps it: loadout, settings and progress decide how a mission plays.
engine::Json storeSnapshot(const engine::KeyValueStore& store) {
  engine::Json out = engine::Json::array();
  for (const std::string& key : store.keys()) {
    const std::optional<engine::StoreValue> v = store.get(key);
    if (!v) continue;
    if (const int* i = std::get_if<int>(&*v)) out.push_back({key, "int", *i});
    else if (const float* f = std::get_if<float>(&*v)) out.push_back({key, "float", *f});
    else out.push_back({key, "string", std::get<std::string>(*v)});
  }
  return out;
}

bool applyStoreSnapshot(const engine::Json& snapshot, engine::KeyValueStore& store) {
  if (!snapshot.is_array()) return false;
  for (const engine::Json& e : snapshot) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) return false;
    const std::string key = e[0].get<std::string>(), type = e[1].get<std::string>();
    if (type == "int" && e[2].is_number_integer()) store.setInt(key, e[2].get<int>());
    else if (type == "float" && e[2].is_number()) store.setFloat(key, e[2].get<float>());
    else if (type == "string" && e[2].is_string()) store.setString(key, e[2].get<std::string>());
    else return false;
  }
  return true;
}

void registerAutoplayTypes(engine::World& world) {
  world.registry().add<AutoPlayer>("AutoPlayer");
  world.registry().add<ReplayDriver>("ReplayDriver");
}

void installAutoplayHook(engine::Application& app) {
  app.world().addSystem(std::make_unique<MissionReplays>(app));
  app.scenarioHooks().autoplay = [&app](bool on) { setAutoplay(app.world(), on); };
}


void describeMissionStart(engine::Application& app, const MissionPlan& plan, engine::Json& meta) {
  engine::World& world = app.world();
  if (plan.survival) {
    meta["survival"] = *plan.survival;
    meta["wave"] = plan.wave;
  } else {
    meta["level"] = plan.level;
  }
  if (plan.difficulty) meta["difficulty"] = *plan.difficulty;
  meta["gameMode"] = static_cast<int>(Globals::gameMode);
  meta["seed"] = plan.seed;
  meta["drawsAtStart"] = world.random().draws();
  meta["store"] = storeSnapshot(app.store());
  meta["clock"] = {world.time().timeScale(), world.time().fixedDeltaTime(), world.fixedAccumulator()};
  meta["botFrame"] = 0;
}

void restoreMissionStart(engine::Application& app, const engine::ReplayTape& tape) {
  engine::World& world = app.world();
  engine::KeyValueStore& store = app.store();
  const engine::Json& meta = tape.meta;
  store.deleteAll();
  applyStoreSnapshot(meta["store"], store);
  world.random().seed(meta["seed"].get<std::uint32_t>());
  world.random().skip(meta["drawsAtStart"].get<std::uint64_t>());
  if (meta.contains("gameMode") && meta["gameMode"].is_number_integer()) {
    const int mode = meta["gameMode"].get<int>();
    if (mode >= 0 && mode <= static_cast<int>(GameMode::Survival_Bellum)) Globals::gameMode = static_cast<GameMode>(mode);
  }
  const engine::Json* clock = meta.contains("clock") ? &meta["clock"] : nullptr;
  if (clock && clock->is_array() && clock->size() == 3 && (*clock)[0].is_number() && (*clock)[1].is_number() &&
      (*clock)[2].is_number()) {
    world.time().resume();
    world.time().setTimeScale((*clock)[0].get<float>());
    world.time().setFixedDeltaTime((*clock)[1].get<float>());
    world.setFixedAccumulator((*clock)[2].get<float>());
  }
}

void setMissionStatics(const MissionPlan& plan) {
  if (plan.survival) {
    GameController::survivalLevelNo = plan.wave - 1;
    Globals::gameMode = *plan.survival == 1 ? GameMode::Survival_Ziyou
                        : *plan.survival == 2 ? GameMode::Survival_Bellum
                                              : GameMode::Survival_Turrim;
  } else {
    Globals::currentLevelNumber = plan.level;
    Globals::gameMode = GameMode::Campaign_Solo;
  }
}

int runAutoplay(engine::Application& app) {
  const engine::AppOptions& o = app.options();
  MissionPlan plan;
  plan.survival = o.survival;
  plan.wave = o.wave.value_or(1);
  plan.level = o.level.value_or(1);
  plan.difficulty = o.difficulty;
  plan.seed = o.seed;
  return runMission(app, plan, nullptr);
}

MissionPlan missionPlanOf(const engine::Json& meta, std::string& error) {
  MissionPlan plan;
  auto whole = [&meta](const char* key, int lo, int hi) -> std::optional<int> {
    if (!meta.contains(key) || !meta[key].is_number_integer()) return std::nullopt;
    const long long v = meta[key].get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
  };
  const std::optional<int> level = whole("level", 1, 25), survival = whole("survival", 1, 3),
                           wave = whole("wave", 1, 10), difficulty = whole("difficulty", 0, 99);
  const bool seeded = meta.contains("seed") && meta["seed"].is_number_unsigned() &&
                      meta["seed"].get<unsigned long long>() <= 4294967295ULL;
  if ((!level && !survival) || (survival && !wave) || !seeded || !meta.contains("store") ||
      !whole("botFrame", 0, 1 << 30) || !meta.contains("drawsAtStart") || !meta["drawsAtStart"].is_number_unsigned()) {
    error = "its description names no mission (level or survival wave, seed, store, start frames)";
    return plan;
  }
  plan.survival = survival;
  plan.wave = wave.value_or(1);
  plan.level = level.value_or(1);
  plan.difficulty = difficulty;
  plan.seed = static_cast<std::uint32_t>(meta["seed"].get<unsigned long long>());
  return plan;
}

int runMission(engine::Application& app, const MissionPlan& plan, const engine::ReplayTape* tape, engine::Json* result) {
  const engine::AppOptions& o = app.options();
  engine::World& world = app.world();
  engine::KeyValueStore& store = app.store();
  const bool survival = plan.survival.has_value();
  const int level = plan.level;
  // The player's own store comes back after a replay: watching a run takes nothing from it.
  struct StoreKept {
    engine::KeyValueStore& store;
    engine::Json values;
    ~StoreKept() {
      if (values.is_null()) return;
      store.deleteAll();
      applyStoreSnapshot(values, store);
    }
  } kept{store, tape ? storeSnapshot(store) : engine::Json()};
  setMissionStatics(plan);
  if (survival) {
    store.setString("GameMode", "Survival");
    store.setInt("SurvivalChapter", *plan.survival);
    store.setInt("Game Type", 2);  // as the menu's survival path leaves it: the wave lines shown
  } else {
    store.setString("GameMode", "Campaign");
  }
  store.setString("PlayMode", "Solo");
  store.setString("isManualShoot", "YES");
  if (plan.difficulty) store.setInt("DifficultyLevel", *plan.difficulty);
  // A replay starts from the state the recorded run started from: its store and its random
  // numbers.
  if (tape) {
    restoreMissionStart(app, *tape);
    app.playBack(tape);
  }
  engine::ReplayTape* recording = app.recording();
  if (recording) describeMissionStart(app, plan, recording->meta);
  const std::string scene = gameplaySceneFor(survival ? "Survival" : "Campaign", level);
  std::string error;
  if (!app.loadFirstScene(scene, error)) {
    std::cerr << "fieldfire: cannot play " << (survival ? "that survival wave" : "level " + std::to_string(level))
              << ": " << error << "\n";
    return 2;
  }
  const int dollarsBefore = store.getInt("Dollars");
  if (tape) {
    // The recorded taps on the start button are in the tape's first frames.
    const std::size_t botFrame = tape->meta["botFrame"].get<std::size_t>();
    while (app.playedFrames() < botFrame && !app.playbackDone()) app.frame();
  } else {
    // Tap the start button as a player does, so everything bound to it runs, once the
    // level-start screen shows it (a tap on a hidden button does nothing).
    std::string clickError = "the level-start screen never showed its start button";
    for (int i = 0; i < 5 * o.fps && !clickError.empty(); ++i) {
      app.frame();
      if (startButtonShown() && app.scenarioHooks().click &&
          app.scenarioHooks().click("UIController.startMissionBtn", clickError) && !startButtonShown())
        clickError.clear();
    }
    if (!clickError.empty()) engine::logWarning("autoplay: " + clickError);
  }
  if (GameController* gc = GameController::instance.get(); !gc || !gc->level) {
    std::cerr << "fieldfire: cannot play " << (survival ? "that survival wave" : "level " + std::to_string(level))
              << ": the scene " << scene << " holds no such level yet\n";
    return 2;
  }
  if (recording) recording->meta["botFrame"] = recording->frames.size();
  if (tape) {
    if (engine::GameObject* player = playerObject(world)) player->addComponent<ReplayDriver>();
  } else {
    setAutoplay(world, true);
    if (engine::GameObject* player = playerObject(world))
      if (AutoPlayer* bot = player->getComponent<AutoPlayer>()) {
        // A survival wave is held where it starts (the square's nest, the watchtower): the
        // soldiers come in through the lanes, and walking out to meet them leaves the back open
        // to the next lane.
        if (survival) bot->holdPosition = true;
        if (recording) recordDecisions(*bot, app);
      }
  }
  // A replay runs as long as its frames do; the checks are those of the recorded run.
  auto framesLeft = [&app, tape] { return !tape || !app.playbackDone(); };

  std::string outcome = "timeout";
  const double start = world.time().timeSinceLevelLoad();
  double seconds = 0;
  for (long frame = 0; frame < static_cast<long>(kTimeBudget * 3 * o.fps) && framesLeft(); ++frame) {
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
  // A replay that ends before its run did (a mission left or watched while it went on) says so.
  if (tape && outcome == "timeout" && seconds < kTimeBudget) outcome = "unfinished";
  // Let the reward screen come up (1.5 game seconds after the last kill, which may come in slow
  // motion) so the reward is paid.
  if (outcome == "won") {
    const double shown = world.time().timeSinceLevelLoad() + 3;
    for (int i = 0; i < 12 * o.fps && world.time().timeSinceLevelLoad() < shown && framesLeft(); ++i) app.frame();
  }
  GameController* gc = GameController::instance.get();
  const FPSPlayer* player = world.findObjectOfType<FPSPlayer>({.includeInactive = true});
  engine::Json line = engine::Json::object();
  if (survival) {
    line["survival"] = *plan.survival;
    line["wave"] = plan.wave;
  } else {
    line["level"] = level;
  }
  line["scene"] = scene;
  // The row the enemies play with (-1: the scene has none, or not the one asked for).
  const DifficultySettings* difficulty = world.findObjectOfType<DifficultySettings>();
  line["difficulty"] = difficulty ? difficulty->appliedRow() : -1;
  line["seed"] = plan.seed;
  line["outcome"] = outcome;
  line["seconds"] = std::round(seconds * 100) / 100;
  line["kills"] = gc && gc->level ? gc->level->enemiesKilled : 0;
  line["enemies"] = gc && gc->level ? gc->level->totalEnemiesCount : 0;
  line["headShots"] = gc ? gc->headShots : 0;
  line["health"] = player ? static_cast<int>(std::max(0.f, player->hitPoints)) : 0;
  if (app.meanDrawnFrameMs() > 0) line["frameMs"] = std::round(app.meanDrawnFrameMs() * 100) / 100;
  line["reward"] = engine::saturatingAdd(store.getInt("Dollars"), -static_cast<long long>(dollarsBefore));
  if (tape) line["replayFrames"] = app.playedFrames();
  if (result) *result = line;
  else std::cout << line.dump() << std::endl;
  if (recording) recording->meta["result"] = line;
  return 0;
}
