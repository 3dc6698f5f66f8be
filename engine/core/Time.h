#pragma once
// Game time as the components read it. The world advances it; the time scale and the fixed step
// are settings that survive scene loads.

namespace engine {

class Time {
 public:
  /// Frame time in scaled seconds; inside a fixed step it is the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// 0 while paused, else the pace set by `setTimeScale`.
  float timeScale() const { return paused_ ? 0.f : timeScale_; }
  /// Negative or non-finite values are refused. While paused this sets the pace the game resumes
  /// at, so a slow-motion effect easing the scale can never undo a pause.
  void setTimeScale(float scale);
  /// A pause holds scaled time at 0 from this moment (the rest of the frame sees no frame time)
  /// until it is released, whatever else writes the scale meanwhile.
  void setPaused(bool paused);
  void pause() { setPaused(true); }
  /// Releases a pause at full speed; a slow motion still wanted eases back in from there.
  void resume() {
    setPaused(false);
    timeScale_ = 1;
  }
  bool paused() const { return paused_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// Values at or below zero, or non-finite, are refused.
  void setFixedDeltaTime(float step);
  /// The longest frame the simulation catches up on; slower frames run in slow motion.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  // Driven by the world's frame loop.
  void beginFrame(float unscaledDt);
  void beginFixedStep();
  void endFixedStep();
  /// A pause belongs to the screen of the scene that set it, so a new scene starts unpaused.
  void markLevelLoaded() {
    levelLoadTime_ = time_;
    paused_ = false;
  }
  void endFrame() { ++frameCount_; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, levelLoadTime_ = 0;
  long frameCount_ = 0;
  float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.f / 3.f;
  bool inFixedStep_ = false, paused_ = false;
};

}  // namespace engine
