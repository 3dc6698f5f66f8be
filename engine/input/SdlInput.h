#pragma once
// SDL's events into Input: the left mouse button drives finger 0, touch-screen fingers get
// small ids from 1 up (reused once lifted), keys go by SDL's key names, and window size changes
// keep the canvas mapping right. The window owner calls handle() for every event it polls.
//
// Every mouse button also goes as a key ("mouse left" ...), the wheel as "wheel up"/"wheel down"
// taps. One game controller at a time is open (the first plugged in, then the next when it goes):
// its sticks, triggers and buttons go to Input's controller state, and its gyroscope, where it
// has one, is switched on and reported as a turn rate.
#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  /// True when the event was an input or window-size event this translator used.
  bool handle(const SDL_Event& event);

 private:
  int fingerFor(std::int64_t sdlFinger, bool create);
  bool handleController(const SDL_Event& event);
  void openController(int deviceIndex);

  Input& input_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
  bool controllers_ = false;
  SDL_GameController* controller_ = nullptr;
  std::int32_t controllerId_ = -1;
};

}  // namespace engine
