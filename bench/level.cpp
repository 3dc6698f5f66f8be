// A level of the game as it runs headless: level 4 of GameplayClassic started through its start
// button, the built-in player fighting through it, every frame timed in this thread's processor
// time (mean, median, 99th percentile, and the share of a 16.6 ms frame). Then the program itself as a process: a cold
// start to the main menu, and a level's load on a fresh install (an empty data folder, so no
// cached navigation mesh), each to its first frame and out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/WorldCheck.h"
#include "enemies/AI.h"
#include "engine/app/Application.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/Autoplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& what) {
  const fs::path dir = fs::temp_directory_path() / ("fieldfire-bench-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

engine::Json levelScenario(int level, int frames) {
  engine::Json s = engine::Json::parse(R"({"seed": 4, "store": {"PlayMode": "Solo"},
    "statics": {"Globals.gameMode": "Campaign_Solo"}, "scene": "GameplayClassic",
    "steps": [{"frames": 1}, {"click": "HUD/LevelStart/StartMission"}, {"autoplay": true}, {"frames": 0}]})");
  s["statics"]["Globals.currentLevelNumber"] = level;
  s["steps"][3]["frames"] = frames;
  return s;
}

void BM_LevelFrame(benchmark::State& state) {
  engine::setConsoleLevel(engine::LogLevel::Error);
  const fs::path dir = freshDir("level");
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.seed = 4;
  engine::Application app(options, engine::Application::Game{registerGameTypes, bootGame, runAutoplay});
  std::vector<double> frames;
  bool timing = false;
  engine::ScenarioRunner::Host host;
  host.world = &app.world();
  host.store = &app.store();
  host.hooks = &app.scenarioHooks();
  host.fps = 60;
  host.frame = [&] {
    const double us = bench::threadMicroseconds([&] { app.frame(); });
    if (timing) frames.push_back(us);
  };
  host.loadFirstScene = [&app](const std::string& s, std::string& e) { return app.loadFirstScene(s, e); };
  std::ostringstream out;
  host.out = &out;
  engine::ScenarioRunner runner(host);
  // Into the fight first (the level's first seconds), then the frames that are measured.
  if (runner.run(levelScenario(4, 120), "level4") != 0) {
    state.SkipWithError(("level 4 did not start: " + out.str()).c_str());
    return;
  }
  if (!bench::built(state, "soldiers", app.world().findObjectsOfType<AI>().size())) return;
  timing = true;
  for (auto _ : state) {
    host.frame();
    state.SetIterationTime(frames.back() * 1e-6);
  }
  const bench::FrameTimes t = bench::summarise(frames);
  state.counters["meanUs"] = t.mean;
  state.counters["p50Us"] = t.p50;
  state.counters["p99Us"] = t.p99;
  state.counters["meanShare"] = t.mean / bench::kFrameBudgetUs;
  state.counters["soldiers"] = static_cast<double>(app.world().findObjectsOfType<AI>().size());
  fs::remove_all(dir);
}
// Thirty seconds of the fight, in the frames of its first minute.
BENCHMARK(BM_LevelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1800);

/// Runs the program on a scenario and gives its wall time in seconds, or a negative number
/// when it could not be run or did not pass.
double runProgram(const engine::Json& scenario, const fs::path& dataDir) {
  const fs::path file = dataDir.parent_path() / (dataDir.filename().string() + ".json");
  std::ofstream(file) << scenario.dump();
  // Another build's program may be timed beside this one's, for figures before and after.
  const char* other = std::getenv("FIELDFIRE_BENCH_PROGRAM");
  std::vector<std::string> args{other && *other ? other : FIELDFIRE_PROGRAM, "--headless", "--scenario", file.string(), "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove(file);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void processBench(benchmark::State& state, const char* what, const engine::Json& scenario) {
  for (auto _ : state) {
    const fs::path dir = freshDir(what);
    const double seconds = runProgram(scenario, dir);
    fs::remove_all(dir);
    if (seconds < 0) {
      state.SkipWithError((std::string(what) + ": the program did not run to its end").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_ColdStartToMenu(benchmark::State& state) {
  processBench(state, "menu", engine::Json::parse(R"({"scene": "MainMenu", "steps": [{"frames": 1}]})"));
}
BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LevelLoadFreshInstall(benchmark::State& state) {
  processBench(state, "load", levelScenario(4, 1));
}
BENCHMARK(BM_LevelLoadFreshInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
