#pragma once
// What a window run shows while a "video" of the local ad service plays: a full-screen cover
// with a countdown and a close control (RewardedVideoCard); headless runs have none.
#include <functional>

class RewardedVideoOverlay {
 public:
  virtual ~RewardedVideoOverlay() = default;
  /// Shows the cover. Calls finished(true) once the countdown has run out, finished(false) when
  /// the player closes it first; exactly once, on the main thread.
  virtual void play(std::function<void(bool completed)> finished) = 0;
};
