/*
 * Runs missions from a replay tape for two command-line modes. runReplay loads the named tape and
 * plays it once. runBenchmark takes its tape from the named file or records a fresh one, then
 * plays that same tape at three quality levels and prints one JSON line for each. loadTape serves
 * both and fills the tape together with the plan that runMission needs. Both return 2 for a tape
 * that does not load, and otherwise pass on a mission's non-zero code.
 */
#include "gameplay/Replay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numeric>

#include "engine/app/Application.h"
#include "engine/app/ReplayTape.h"
#include "engine/core/AppServices.h"
#include "engine/core/World.h"
#include "gameplay/Autoplay.h"

namespace {

// The fight a benchmark plays when no replay is given: the built-in player's, on this seed.
constexpr std::uint32_t kBenchmarkSeed = 1;

// On false one line has gone to stderr, and `tape` or `plan` may be partly filled, so callers must
// not use them.
bool loadTape(const std::string& file, engine::ReplayTape& tape, MissionPlan& plan) {
  std::string error;
  if (engine::loadReplay(file, tape, error) != engine::ReplayLoad::Ok) {
    std::cerr << "fieldfire: " << error << "\n";
    return false;
  }
  plan = missionPlanOf(tape.meta, error);
  // missionPlanOf hands back a plan either way, so a non-empty error is the sign that the tape's
  // meta is unusable.
  if (!error.empty()) {
    std::cerr << "fieldfire: " << file << ": " << error << "\n";
    return false;
  }
  return true;
}

double round2(double v) { return std::round(v * 100) / 100; }

// Mean and 1 % low (the frame time that the slowest 1 % of frames reach) of a list of times.
engine::Json figures(std::vector<double> ms) {
  engine::Json out = engine::Json::object();
  // Leaving here keeps the mean from dividing by zero and `ms.size() - 1` from wrapping round.
  if (ms.empty()) return out;
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  // Sorted ascending, 250 times give floor(247.5) = 247, the third slowest.
  const std::size_t at = std::min(ms.size() - 1, static_cast<std::size_t>(std::floor(0.99 * static_cast<double>(ms.size()))));
  out["meanMs"] = round2(mean);
  out["low1Ms"] = round2(ms[at]);
  out["meanFps"] = round2(mean > 0 ? 1000.0 / mean : 0);
  out["low1Fps"] = round2(ms[at] > 0 ? 1000.0 / ms[at] : 0);
  return out;
}

}  // namespace

int runReplay(engine::Application& app) {
  engine::ReplayTape tape;
  MissionPlan plan;
  if (!loadTape(app.options().replay, tape, plan)) return 2;
  return runMission(app, plan, &tape);
}

int runBenchmark(engine::Application& app) {
  const engine::AppOptions& o = app.options();
  engine::ReplayTape recorded;
  MissionPlan plan;
  if (!o.replay.empty()) {
    if (!loadTape(o.replay, recorded, plan)) return 2;
  } else {
    // The fight is the built-in player's, recorded here: a file of another build would be
    // refused, and the same seed gives the same fight on this build every time.
    plan.level = *o.benchmark;
    plan.seed = kBenchmarkSeed;
    app.startRecording();
    engine::Json result;
    const int code = runMission(app, plan, nullptr, &result);
    // The recording is stopped before the code is looked at, so a failed mission does not leave it
    // running.
    std::unique_ptr<engine::ReplayTape> tape = app.stopRecording();
    if (code != 0 || !tape) return code;
    recorded = std::move(*tape);
    recorded.meta["build"] = "this run";
  }
  const bool window = app.hasWindow();
  static const char* const kQualities[] = {"low", "medium", "high"};
  for (int quality = 0; quality < 3; ++quality) {
    app.world().app().setQualityLevel(quality);
    // Collection is on for this run alone, so each printed line is built from the frames of one
    // quality level.
    app.collectFrameTimes(true);
    engine::Json result;
    const int code = runMission(app, plan, &recorded, &result);
    app.collectFrameTimes(false);
    const std::vector<engine::Application::FrameTime> times = app.takeFrameTimes();
    if (code != 0) return code;
    std::vector<double> frame, simulation;
    for (const auto& t : times) {
      frame.push_back(t.frameMs);
      simulation.push_back(t.simulationMs);
    }
    engine::Json line = engine::Json::object();
    line["benchmark"] = plan.level;
    line["quality"] = kQualities[quality];
    line["frames"] = times.size();
    line["seconds"] = round2(recorded.seconds());
    line["outcome"] = result.value("outcome", "");
    line["kills"] = result.value("kills", 0);
    line["health"] = result.value("health", 0);
    if (window) line["window"] = figures(frame);
    line["simulation"] = figures(simulation);
    std::cout << line.dump() << std::endl;
  }
  return 0;
}
