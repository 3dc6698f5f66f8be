#pragma once
// The program around the world: data folder, log file, store, the engine's layers, the frame
// loop (fixed frames headless), scenarios. The game plugs in its types and its boot step.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ScenarioHooks.h"

namespace engine {

class World;
struct QueuedInput;
class KeyValueStore;
class Window;
class Renderer;
struct ReplayTape;
struct ReplayFrame;

class Application {
 public:
  struct Game {
    /// Registers the game's types, enumerations and statics.
    std::function<void(World&)> registerTypes;
    /// Runs once after the engine is up and before the first scene (the services object).
    std::function<void(Application&)> boot;
    /// --autoplay without a scenario: the built-in player plays what the options name, with
    /// the first scene not yet loaded; returns the exit code. Runs frames with app.frame().
    std::function<int(Application&)> autoplay;
    /// --replay FILE: plays the saved run back and prints its result line; returns the exit code.
    std::function<int(Application&)> replay = {};
    /// --benchmark LEVEL: times a recorded fight; returns the exit code.
    std::function<int(Application&)> benchmark = {};
  };

  Application(AppOptions options, Game game);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Runs what the options ask for; returns the exit code.
  int run();

  World& world() { return *world_; }
  KeyValueStore& store() { return *store_; }
  ScenarioHooks& scenarioHooks() { return hooks_; }
  const AppOptions& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }

  /// One frame of 1/fps; in a window it is drawn and shown too.
  void frame();
  /// Mean wall time of the frames drawn in a window so far (0 before any): what a run of the
  /// built-in player reports as its frame time.
  double meanDrawnFrameMs() const { return drawnFrames_ > 0 ? drawnSeconds_ * 1000.0 / drawnFrames_ : 0.0; }
  // --- Replays -------------------------------------------------------------------------------
  /// From the next frame on, every frame's time and queued input is kept on a tape.
  void startRecording();
  /// The tape being recorded (null when none): the game adds its description to its meta.
  ReplayTape* recording() { return recording_.get(); }
  /// The game's record of the frame that runs now; kept with the frame when it ends.
  std::string& frameRecord() { return frameRecord_; }
  /// From the next frame on, frames take their time and input from the tape (null: stop);
  /// live input from the window is ignored meanwhile. The tape must outlive the playback.
  void playBack(const ReplayTape* tape);
  /// Called when the player presses a key or touches the screen while a tape plays (live input
  /// is ignored meanwhile); none: such input is only ignored.
  void setPlaybackInterrupt(std::function<void()> interrupted) { playbackInterrupt_ = std::move(interrupted); }
  /// The game's record of the frame being played now (null when not playing one).
  const std::string* playbackRecord() const;
  /// Frames of the tape played so far, and whether all of them have been.
  std::size_t playedFrames() const { return playCursor_; }
  bool playbackDone() const;
  /// Whether a tape is being played and has frames left.
  bool playing() const { return playing_ && !playbackDone(); }
  /// Ends the recording and hands over its tape (null when none was recorded).
  std::unique_ptr<ReplayTape> stopRecording();
  /// Wall time of each frame from now on: all of it (drawing and showing included) and the
  /// simulation alone (the world's frame without its drawing).
  struct FrameTime {
    double frameMs = 0, simulationMs = 0;
  };
  void collectFrameTimes(bool on) { collectTimes_ = on; }
  std::vector<FrameTime> takeFrameTimes() { return std::move(frameTimes_); }
  bool hasWindow() const { return window_ != nullptr; }

  /// Loads a scene by name (empty: build index 0) now, before any frame.
  bool loadFirstScene(const std::string& scene, std::string& error);

 private:
  /// One frame of `dt` (a replay being played gives its own), with the window's events and
  /// showing when `pump` (the window loop does both itself).
  void step(float dt, bool pump);
  int runScenario();
  int bakeNavigation();
  int runInteractive();
  /// Opens the window and the renderer; false with a message when there is no display.
  bool openWindow(std::string& error);
  int runWindow();
  /// One frame at the window; false when the run is over: closed, quit, or (with `screenshot`)
  /// the picture taken, when `code` is its exit code (else -1).
  bool windowFrame(bool screenshot, int& code);
  /// False when the window was asked to close.
  bool pumpEvents();
  /// --screenshot during a run that drives its own frames (autoplay): saves the window once
  /// `--after` seconds of frames have run, or now when `force` (the run ended sooner).
  void takeScreenshotWhenDue(bool force);

  AppOptions options_;
  Game game_;
  std::string dataDir_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<World> world_;
  ScenarioHooks hooks_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<class SdlInput> sdlInput_;
  std::chrono::steady_clock::time_point windowLast_;
  double windowElapsed_ = 0;
  double framedSeconds_ = 0;
  double drawnSeconds_ = 0;
  long drawnFrames_ = 0;
  enum class Shot { None, Pending, Saved, Failed } shot_ = Shot::None;
  std::unique_ptr<ReplayTape> recording_;
  std::unique_ptr<QueuedInput> tapped_;
  std::string frameRecord_;
  const ReplayTape* playing_ = nullptr;
  const ReplayFrame* playingFrame_ = nullptr;
  std::size_t playCursor_ = 0;
  std::function<void()> playbackInterrupt_;
  bool collectTimes_ = false;
  bool inFrame_ = false;
  bool recordFromNextFrame_ = false;
  std::vector<FrameTime> frameTimes_;
};

/// Adds every engine layer to the application: component types, systems, scenario hooks.
void installEngineLayers(Application& app);

}  // namespace engine
