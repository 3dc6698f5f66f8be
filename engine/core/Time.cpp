/*
 * Advances scaled and unscaled clocks once a frame in beginFrame and the fixed clock in
 * beginFixedStep, and guards the settings they read.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    logWarning("time scale " + std::to_string(scale) + " refused: it must be 0 or more");
    return;
  }
  timeScale_ = scale;
}

void Time::setPaused(bool paused) {
  paused_ = paused;
  // Releasing a pause does not restore the old value: it stays 0 until the next beginFrame.
  if (paused) deltaTime_ = 0;
}

void Time::setFixedDeltaTime(float step) {
  if (!std::isfinite(step) || step <= 0) {
    logWarning("fixed step " + std::to_string(step) + " refused: it must be above 0");
    return;
  }
  fixedDeltaTime_ = step;
}

void Time::beginFrame(float unscaledDt) {
  unscaledDeltaTime_ = std::max(0.f, unscaledDt);
  unscaledTime_ += unscaledDeltaTime_;
  // The cap applies before the scale: a 1 s frame at scale 0.5 adds about 0.167 s, while
  // unscaledTime_ takes the full second.
  deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale();
  time_ += deltaTime_;
  // An exponential average, so one slow frame does not jolt what follows it.
  smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void Time::endFixedStep() { inFixedStep_ = false; }

}  // namespace engine
