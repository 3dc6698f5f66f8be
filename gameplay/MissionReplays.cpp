#include "gameplay/MissionReplays.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/BuildId.h"
#include "engine/app/ReplayTape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameplayScene.h"
#include "gameplay/Autoplay.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"

const char* const MissionReplays::kFileName = "last-mission.replay";
const char* const MissionReplays::kBadgePath = "HUD/ReplayBadge";

namespace {

bool isGameplayScene(const std::string& name) {
  return name == kGameplayClassic || name == kGameplayNewSnow || name == kGameplayGroundSurvival;
}

MissionPlan planOfGlobals(const engine::Application& app) {
  MissionPlan plan;
  switch (Globals::gameMode) {
    case GameMode::Survival_Ziyou: plan.survival = 1; break;
    case GameMode::Survival_Bellum: plan.survival = 2; break;
    case GameMode::Survival_Turrim: plan.survival = 3; break;
    default: break;
  }
  plan.wave = std::clamp(GameController::survivalLevelNo + 1, 1, 10);
  plan.level = std::clamp(Globals::currentLevelNumber, 1, 25);
  plan.seed = app.options().seed;
  return plan;
}

}  // namespace

MissionReplays::MissionReplays(engine::Application& app) : app_(app) {
  // A key or a touch while a mission is watched hands the controls back where the replay stands.
  app_.setPlaybackInterrupt([this] {
    if (watching_) endWatching();
  });
}

MissionReplays::~MissionReplays() { app_.setPlaybackInterrupt(nullptr); }

MissionReplays* MissionReplays::of(engine::World& world) { return world.system<MissionReplays>(); }

void MissionReplays::sceneStarting() {
  const std::string& scene = app_.world().scenes().activeName();
  if (startWatching_) {
    // The state the mission started from, at the very point of the load where it was read.
    startWatching_ = false;
    watching_ = true;
    std::string error;
    setMissionStatics(missionPlanOf(last_->meta, error));
    restoreMissionStart(app_, *last_);
    app_.playBack(last_.get());
    return;
  }
  if (watching_) endWatching();
  if (recording_) finishRecording();
  // A run recorded or played for the command line (--record, --replay) is left to it.
  if (app_.recording() || app_.playing() || !isGameplayScene(scene)) return;
  app_.startRecording();
  recording_ = true;
  engine::ReplayTape* tape = app_.recording();
  describeMissionStart(app_, planOfGlobals(app_), tape->meta);
  tape->meta["scene"] = scene;
}

void MissionReplays::frameStart() {
  if (watching_ && app_.playbackDone()) endWatching();
  if (watching_ || badgeShown_) showBadge(watching_);
}

void MissionReplays::showBadge(bool on) {
  badgeShown_ = on;
  if (engine::GameObject* badge = app_.world().find(kBadgePath, true)) badge->setActive(on);
}

void MissionReplays::finishRecording() {
  recording_ = false;
  last_ = app_.stopRecording();
  if (!last_) return;
  std::string error;
  if (!engine::saveReplay(app_.dataDir() + "/" + kFileName, *last_, error)) engine::logWarning(error);
  last_->meta["build"] = engine::buildId();
}

void MissionReplays::endWatching() {
  watching_ = false;
  showBadge(false);
  app_.playBack(nullptr);
  if (keptStore_.is_array()) {
    app_.store().deleteAll();
    applyStoreSnapshot(keptStore_, app_.store());
  }
  keptStore_ = engine::Json();
  app_.store().holdSaves(false);
  app_.store().save();
}

const engine::ReplayTape* MissionReplays::lastMission() {
  if (recording_) finishRecording();
  return last_.get();
}

bool MissionReplays::watch() {
  if (!lastMission() || watching_ || startWatching_) return false;
  std::string error;
  missionPlanOf(last_->meta, error);
  if (!error.empty() || !last_->meta.contains("scene") || !last_->meta["scene"].is_string()) {
    engine::logWarning("replay: the last mission's replay cannot be watched: " + error);
    return false;
  }
  // The player's own progress is on disk before the replay's stand-in store takes its place, and
  // nothing of the stand-in is written: a game killed while a replay plays keeps his progress.
  app_.store().save();
  keptStore_ = storeSnapshot(app_.store());
  startWatching_ = app_.world().scenes().loadScene(last_->meta["scene"].get<std::string>());
  app_.store().holdSaves(startWatching_);
  return startWatching_;
}
