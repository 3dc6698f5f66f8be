#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflect/Json.h"

// The built-in player on the command line (--autoplay --level N, or --survival C --wave W) and
// in scenarios (the autoplay step).
namespace engine {
class Application;
}

/// Plays what the options name from its scene start and prints one JSON line with the
/// outcome; returns 0 whatever the outcome, 2 when the level cannot be played.
int runAutoplay(engine::Application& app);

namespace engine {
struct ReplayTape;
class KeyValueStore;
}

/// What a run of the built-in player (or its replay) plays.
struct MissionPlan {
  std::optional<int> survival;  // chapter; none: the campaign
  int wave = 1;
  int level = 1;
  std::optional<int> difficulty;
  std::uint32_t seed = 1;
};

/// Plays the mission with the built-in player, or, given a tape, plays the tape back through the
/// same steps; prints the result line (or hands it over in `result`) and returns the exit code as
/// runAutoplay does. A run that the application records gets its description in the tape's meta.
int runMission(engine::Application& app, const MissionPlan& plan, const engine::ReplayTape* tape,
               engine::Json* result = nullptr);

/// The mission a tape's description names; on a description that names none, `error` says so.
MissionPlan missionPlanOf(const engine::Json& meta, std::string& error);

/// Writes what a mission starting now starts from into a tape's description (the mission, seed
/// and random numbers drawn so far, the store, the clock), and puts that state back for a replay.
void describeMissionStart(engine::Application& app, const MissionPlan& plan, engine::Json& meta);
void restoreMissionStart(engine::Application& app, const engine::ReplayTape& tape);
/// The whole store as a replay keeps it (loadout, settings and progress decide how a mission
/// plays), and back; false for a snapshot that is not one.
engine::Json storeSnapshot(const engine::KeyValueStore& store);
bool applyStoreSnapshot(const engine::Json& snapshot, engine::KeyValueStore& store);
/// The statics that say which mission a gameplay scene plays.
void setMissionStatics(const MissionPlan& plan);

/// Fills the scenario runner's autoplay hook.
void installAutoplayHook(engine::Application& app);

namespace engine {
class World;
}
void registerAutoplayTypes(engine::World& world);
