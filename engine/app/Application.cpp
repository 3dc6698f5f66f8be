#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/app/PageProbe.h"
#include "engine/app/ReplayTape.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/StartingQuality.h"
#include "engine/app/StoreAutosave.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/QualityProbe.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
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

std::string clipboardWithSdl() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool openWithSdl(const std::string& url) {
  // SDL passes the address to the desktop's handler as one argument, never through a shell.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("could not open " + url + ": " + SDL_GetError());
  return false;
}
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
  world_->addSystem(std::make_unique<StoreAutosave>(*world_, *store_));
  installEngineLayers(*this);
  // Pages open in the player's browser only when the player is at a window: headless runs,
  // scenarios and the built-in player record the request (AppServices::openedUrls) instead.
  if (!options_.headless && options_.scenario.empty() && !options_.autoplay) {
    world_->app().setUrlOpener(openWithSdl);
    world_->app().setClipboard(clipboardWithSdl, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    world_->app().setPlayedAtWindow(true);
  }
  if (game_.registerTypes) game_.registerTypes(*world_);
  std::string error;
  if (!world_->scenes().loadBuildList(error)) logError(error);
  // What an earlier start measured; a run never probes here, so headless runs and scenarios
  // start the same way every time.
  world_->app().setQualityLevel(options_.quality.value_or(startingQuality(*store_, {})));
  if (game_.boot) game_.boot(*this);
}

Application::~Application() {
  // A clean exit saves: the world goes first so onQuit and onDestroy can still write; the
  // renderer outlives the world's meshes and the window outlives the renderer.
  world_.reset();
  sdlInput_.reset();
  renderer_.reset();
  window_.reset();
  if (store_) store_->save();
  setLogFile("");
}

void Application::frame() { step(1.f / static_cast<float>(options_.fps), true); }

void Application::step(float dt, bool pump) {
  using Clock = std::chrono::steady_clock;
  playingFrame_ = nullptr;
  inFrame_ = true;
  if (playing_ && playCursor_ < playing_->frames.size()) {
    playingFrame_ = &playing_->frames[playCursor_];
    dt = playingFrame_->dt;
    if (Input* input = world_->system<Input>()) input->queueRecorded(playingFrame_->input);
  }
  framedSeconds_ += dt;
  const auto start = Clock::now();
  if (window_ && pump) pumpEvents();
  const auto simStart = Clock::now();
  world_->runFrame(dt);
  double simulationMs = std::chrono::duration<double, std::milli>(Clock::now() - simStart).count();
  if (window_ && pump) {
    takeScreenshotWhenDue(false);
    window_->swap();
  }
  const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (window_) {
    drawnSeconds_ += frameMs / 1000.0;
    ++drawnFrames_;
    if (const RenderLayer* layer = world_->service<RenderLayer>()) simulationMs -= layer->lastRenderMs();
  }
  if (collectTimes_) frameTimes_.push_back({frameMs, std::max(0.0, simulationMs)});
  if (playingFrame_ && ++playCursor_ >= playing_->frames.size())
    if (Input* input = world_->system<Input>()) input->setLiveMuted(false);
  playingFrame_ = nullptr;
  inFrame_ = false;
  if (recording_ && recordFromNextFrame_) {
    recordFromNextFrame_ = false;
  } else if (recording_) {
    ReplayFrame f;
    f.dt = dt;
    if (tapped_) f.input = std::move(*tapped_);
    tapped_.reset();
    f.game = std::move(frameRecord_);
    recording_->frames.push_back(std::move(f));
  }
  frameRecord_.clear();
}

void Application::startRecording() {
  recording_ = std::make_unique<ReplayTape>();
  // Started by a scene that loaded at the end of this frame: the tape begins with the next one.
  recordFromNextFrame_ = inFrame_;
  tapped_.reset();
  frameRecord_.clear();
  if (Input* input = world_->system<Input>())
    input->setTap([this](const QueuedInput& in) {
      if (!in.empty()) tapped_ = std::make_unique<QueuedInput>(in);
    });
}

std::unique_ptr<ReplayTape> Application::stopRecording() {
  if (Input* input = world_->system<Input>()) input->setTap(nullptr);
  tapped_.reset();
  return std::move(recording_);
}

const std::string* Application::playbackRecord() const { return playingFrame_ ? &playingFrame_->game : nullptr; }

bool Application::playbackDone() const { return playing_ && playCursor_ >= playing_->frames.size(); }

void Application::playBack(const ReplayTape* tape) {
  playing_ = tape;
  playCursor_ = 0;
  if (Input* input = world_->system<Input>()) input->setLiveMuted(tape != nullptr, playbackInterrupt_);
}

void Application::takeScreenshotWhenDue(bool force) {
  if (shot_ != Shot::Pending || !window_ || (!force && framedSeconds_ < options_.after)) return;
  shot_ = window_->saveScreenshot(options_.screenshot) ? Shot::Saved : Shot::Failed;
  if (shot_ == Shot::Failed) std::cerr << "fieldfire: cannot write the screenshot " << options_.screenshot << "\n";
}

bool Application::pumpEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) window_->setFullscreen(!window_->isFullscreen());
    sdlInput_->handle(e);
  }
  return open;
}

bool Application::openWindow(std::string& error) {
  WindowSettings settings;
  // A screenshot is taken with or without a display: SDL's offscreen driver needs no screen.
  settings.allowOffscreen =
      !options_.screenshot.empty() || !options_.scenario.empty() || options_.benchmark || !options_.replay.empty();
  WindowError werr;
  window_ = Window::open(settings, werr);
  if (!window_) {
    error = werr.status == WindowStatus::NoDisplay
                ? "no display to open a window on. Use --screenshot FILE to draw without one, "
                  "--headless --scenario FILE to run a scenario, or --autoplay --headless to let the "
                  "built-in player play"
                : "cannot open a window: " + werr.message;
    return false;
  }
  renderer_ = Renderer::create(*window_);
  if (!renderer_) {
    error = "cannot start the renderer on this window";
    window_.reset();
    return false;
  }
  if (RenderLayer* layer = world_->service<RenderLayer>()) layer->attach(*window_, *renderer_);
  if (Input* input = world_->system<Input>()) {
    input->screen().setWindowSize(glm::vec2(window_->pointSize()));
    sdlInput_ = std::make_unique<SdlInput>(*input);
  }
  hooks_.screenshot = [this](const std::string& file, std::string& err) {
    if (!window_->saveScreenshot(file)) {
      err = "cannot write the screenshot " + file;
      return false;
    }
    return true;
  };
  return true;
}

int Application::runWindow() {
  std::string error;
  if (!openWindow(error)) {
    std::cerr << "fieldfire: " << error << "\n";
    return 1;
  }
  const bool screenshot = !options_.screenshot.empty();
  // The first start at a window measures what this machine affords; a screenshot shows the
  // same picture every time, and a quality given on the command line is used as it is.
  if (!screenshot && !options_.quality) {
    constexpr int kProbeFrames = 12;
    world_->app().setQualityLevel(
        startingQuality(*store_, [this] { return probeFrameTimes(*renderer_, *window_, kProbeFrames); }));
  }
  if (!loadFirstScene("", error)) {
    std::cerr << error << "\n";
    return 1;
  }
  windowLast_ = std::chrono::steady_clock::now();
#if defined(__EMSCRIPTEN__)
  // The browser calls each frame from its own loop; this call never returns (main's stack,
  // and so this application, stays as it is while the page is open).
  exposeToPage(*world_, hooks_);
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& app = *static_cast<Application*>(self);
        int code = 0;
        if (app.windowFrame(false, code)) return;
        emscripten_cancel_main_loop();
        app.world_->quit();
        app.world_->runFrame(0);
        app.store_->save();
        EM_ASM({
          if (Module.onGameQuit) Module.onGameQuit();
        });
      },
      this, 0, true);
  return 0;
#else
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  int code = 0;
  while (windowFrame(screenshot, code)) {
  }
  if (screenshot && code >= 0) return code;
  world_->quit();
  world_->runFrame(0);
  return 0;
#endif
}

bool Application::windowFrame(bool screenshot, int& code) {
  code = -1;
  if (world_->quitRequested() || interrupted || !pumpEvents()) return false;
  const auto now = std::chrono::steady_clock::now();
  // A screenshot run steps in fixed frames so the picture shows the same moment every time.
  float dt = screenshot ? 1.f / static_cast<float>(options_.fps)
                        : std::chrono::duration<float>(now - windowLast_).count();
  windowLast_ = now;
  dt = std::min(dt, 0.1f);
  windowElapsed_ += dt;
  step(dt, false);
  if (screenshot && windowElapsed_ >= options_.after) {
    const bool saved = window_->saveScreenshot(options_.screenshot);
    if (!saved) std::cerr << "fieldfire: cannot write the screenshot " << options_.screenshot << "\n";
    world_->quit();
    world_->runFrame(0);
    code = saved ? 0 : 1;
    return false;
  }
  window_->swap();
  return true;
}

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
  // Playing on would show the player none of the progress kept in a newer version's store.
  if (!store_->stopReason().empty()) {
    std::cerr << "fieldfire: cannot start: the saved progress in " << store_->stopReason() << "\n";
    return 1;
  }
  const bool window = !options_.headless;
  if (!options_.replay.empty() || options_.benchmark) {
    const auto& run = options_.benchmark ? game_.benchmark : game_.replay;
    if (!run) {
      std::cerr << "fieldfire: replays are not available in this program\n";
      return 2;
    }
    std::string error;
    if (window && !openWindow(error)) {
      std::cerr << "fieldfire: " << error << "\n";
      return 1;
    }
    const int code = run(*this);
    playBack(nullptr);
    world_->quit();
    frame();
    return code;
  }
  if (!options_.scenario.empty()) {
    std::string error;
    if (window && !openWindow(error)) {
      std::cerr << "fieldfire: " << error << "\n";
      return 1;
    }
    return runScenario();
  }
  if (options_.autoplay) {
    if (!game_.autoplay) {
      std::cerr << "fieldfire: the built-in player is not available yet\n";
      return 2;
    }
    std::string error;
    if (window && !openWindow(error)) {
      std::cerr << "fieldfire: " << error << "\n";
      return 1;
    }
    if (window && !options_.screenshot.empty()) shot_ = Shot::Pending;
    if (!options_.record.empty()) startRecording();
    int code = game_.autoplay(*this);
    if (!options_.record.empty() && recording_ && code == 0 && !saveReplay(options_.record, *recording_, error)) {
      std::cerr << "fieldfire: " << error << "\n";
      code = 1;
    }
    takeScreenshotWhenDue(true);
    if (shot_ == Shot::Failed && code == 0) code = 1;
    world_->quit();
    frame();
    return code;
  }
  if (window) return runWindow();
  return runInteractive();
}

// The build runs this for each built-in scene, so a fresh install finds the meshes beside the
// content instead of building them on its first load of each scene.
int Application::bakeNavigation() {
  const std::string& out = options_.bakeNavigation;
  NavLayer* nav = world_->service<NavLayer>();
  if (!nav) {
    std::cerr << "fieldfire: --bake-navigation: this program has no navigation\n";
    return 1;
  }
  // The scene the file is named after (Scene.navmesh or Scene.variant.navmesh) must be the one
  // the scenario ended in, or the file would ship another scene's mesh under its name.
  const std::string file = std::filesystem::path(out).filename().string();
  const std::string scene = file.substr(0, file.find('.'));
  if (world_->scenes().activeName() != scene) {
    std::cerr << "fieldfire: --bake-navigation " << out << ": the scenario ended in scene \""
              << world_->scenes().activeName() << "\", not \"" << scene << "\"\n";
    return 1;
  }
  if (!nav->mesh()) {
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return 0;
  }
  return nav->saveMesh(out) ? 0 : 1;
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
  int code = runner.run(scenario, options_.scenario);
  if (code == 0 && !options_.bakeNavigation.empty()) code = bakeNavigation();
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
