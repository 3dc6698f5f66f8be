#pragma once
// SDL's events into Input: the left mouse button drives finger 0, touch-screen fingers get
// small ids from 1 up (reused once lifted), keys go by SDL's key names, and window size changes
// keep the canvas mapping right. The window owner calls handle() for every event it polls.
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}
  /// True when the event was an input or window-size event this translator used.
  bool handle(const SDL_Event& event);

 private:
  int fingerFor(std::int64_t sdlFinger, bool create);

  Input& input_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace engine
