#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

int SdlInput::fingerFor(std::int64_t sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  const auto used = [this](int id) {
    for (const auto& [key, value] : fingers_)
      if (value == id) return true;
    return false;
  };
  int id = kMouseFinger + 1;
  while (used(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

bool SdlInput::handle(const SDL_Event& e) {
  const ScreenSpace& screen = input_.screen();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also report themselves as a mouse; their fingers arrive on their own.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const glm::vec2 p = screen.toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return true;  // a press or release we already have
      mouseDown_ = down;
      input_.queueTouch(kMouseFinger, down ? TouchAction::Down : TouchAction::Up, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      input_.queueTouch(kMouseFinger, TouchAction::Move,
                        screen.toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 across the window, top-left origin.
      const glm::vec2 canvas = screen.canvasSize();
      const glm::vec2 p{e.tfinger.x * canvas.x, (1.0f - e.tfinger.y) * canvas.y};
      const int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) return false;
      if (e.type == SDL_FINGERDOWN) input_.queueTouch(finger, TouchAction::Down, p);
      else if (e.type == SDL_FINGERMOTION) input_.queueTouch(finger, TouchAction::Move, p);
      else {
        input_.queueTouch(finger, TouchAction::Up, p);
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys stay held; repeats add nothing
      input_.queueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      input_.screen().setWindowSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
      return true;
    default:
      return false;
  }
}

}  // namespace engine
