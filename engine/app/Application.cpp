#include "engine/app/Application.h"

#include <csignal>
#include <iostream>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
// Set from the signal handler only; the loop reads it to quit cleanly (and save) on Ctrl-C.
volatile std::sig_atomic_t interrupted = 0;
void onSignal(int) { interrupted = 1; }
}  // namespace

Application::Application(AppOptions options, Game game) : options_(std::move(options)), game_(std::move(game)) {
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  setLogFile(dataDir_ + "/fieldfire.log");
  store_ = std::make_unique<KeyValueStore>(dataDir_);
  WorldOptions wo;
  wo.dataDir = dataDir_;
  wo.seed = options_.seed;
  world_ = std::make_unique<World>(wo);
  world_->provide<KeyValueStore>(store_.get());
  world_->provide<Application>(this);
  installEngineLayers(*this);
  if (game_.registerTypes) game_.registerTypes(*world_);
  std::string error;
  if (!world_->scenes().loadBuildList(error)) logError(error);
  if (game_.boot) game_.boot(*this);
}

Application::~Application() {
  // A clean exit saves: the world goes first so onQuit and onDestroy can still write.
  world_.reset();
  if (store_) store_->save();
  setLogFile("");
}

void Application::frame() { world_->runFrame(1.f / static_cast<float>(options_.fps)); }

bool Application::loadFirstScene(const std::string& scene, std::string& error) {
  std::string name = scene;
  if (name.empty()) {
    if (world_->scenes().buildList().empty()) {
      error = "the build list content/scenes/build.json names no scene";
      return false;
    }
    name = world_->scenes().buildList().front();
  }
  return world_->scenes().loadNow(name, error);
}

int Application::run() {
  if (!options_.scenario.empty()) return runScenario();
  return runInteractive();
}

int Application::runScenario() {
  Json scenario;
  std::string error;
  if (!ScenarioRunner::loadFile(options_.scenario, scenario, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  ScenarioRunner::Host host;
  host.world = world_.get();
  host.store = store_.get();
  host.hooks = &hooks_;
  host.fps = options_.fps;
  host.frame = [this] { frame(); };
  host.loadFirstScene = [this](const std::string& s, std::string& e) { return loadFirstScene(s, e); };
  host.out = &std::cout;
  ScenarioRunner runner(host);
  const int code = runner.run(scenario, options_.scenario);
  world_->quit();
  frame();  // onQuit runs, and the store is saved on the way out
  return code;
}

int Application::runInteractive() {
  std::string error;
  if (!loadFirstScene("", error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  logInfo("running headless; stop with Ctrl-C");
  while (!world_->quitRequested() && !interrupted) frame();
  world_->quit();
  frame();
  return 0;
}

}  // namespace engine
