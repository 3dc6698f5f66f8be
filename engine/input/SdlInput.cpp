/*
 * Translates SDL events into calls on Input's queue functions. handle() offers an event to
 * handleController() first and then deals with the wheel, mouse, fingers, keys and window size
 * itself. Some state links one event to the next: fingers_ maps SDL's finger ids to small ones,
 * mouseDown_ tells a drag from plain motion, and controllerId_ filters out controllers other than
 * the open one. Input is held by reference and has to outlive the last call to handle().
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Gives null for a button without a name here, and handle() then queues no key for it.
const char* mouseKey(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "mouse left";
    case SDL_BUTTON_RIGHT: return "mouse right";
    case SDL_BUTTON_MIDDLE: return "mouse middle";
    case SDL_BUTTON_X1: return "mouse x1";
    case SDL_BUTTON_X2: return "mouse x2";
    default: return nullptr;
  }
}

// SDL's buttons in the order of PadButton (the triggers are axes in SDL).
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// The 16-bit range is lopsided, -32768 to 32767, so each side is divided by its own limit. Both
// ends then reach exactly -1 and 1, and rest stays 0.
float axisValue(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }
}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) {
  // Without the controller subsystem the game still plays with touch, mouse and keys.
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
  if (!controllers_) logWarning(std::string("game controllers are off: ") + SDL_GetError());
  input_.setTouchScreen(SDL_GetNumTouchDevices() > 0);
}

// The controller is closed before its subsystem shuts down. SDL counts subsystem starts, so the
// quit is made only when the constructor's start succeeded.
SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInput::openController(int deviceIndex) {
  // A controller plugged in while another is open is ignored here; the removal case looks for it
  // later.
  if (controller_) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) {
    logWarning(std::string("cannot open the game controller: ") + SDL_GetError());
    return;
  }
  // Opening takes a device index, but later events name the controller by its instance id, so that
  // is what is kept for comparing.
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  // SDL leaves controller sensors off until asked, so a gyroscope is reported only if it exists
  // and could be switched on.
  const bool gyro = SDL_GameControllerHasSensor(controller_, SDL_SENSOR_GYRO) &&
                    SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
  input_.queuePadConnected(true, gyro);
}

bool SdlInput::handleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      openController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which != controllerId_) return true;
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
      controllerId_ = -1;
      // Queued before the next controller is opened, so Input sees the disconnect first and then
      // the new connect.
      input_.queuePadConnected(false, false);
      // Another one still plugged in takes over.
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
          openController(i);
          break;
        }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != controllerId_) return true;
      // The position in kButtons is the PadButton value. A button that is not in the table queues
      // nothing, though the event still counts as used.
      for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
        if (kButtons[i] == e.cbutton.button)
          input_.queuePadButton(static_cast<PadButton>(i), e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != controllerId_) return true;
      const float v = axisValue(e.caxis.value);
      switch (e.caxis.axis) {
        // SDL's sticks point y down; ours point it up.
        case SDL_CONTROLLER_AXIS_LEFTX: input_.queuePadAxis(PadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: input_.queuePadAxis(PadAxis::LeftY, -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: input_.queuePadAxis(PadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input_.queuePadAxis(PadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input_.queuePadAxis(PadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input_.queuePadAxis(PadAxis::RightTrigger, v); break;
        default: break;
      }
      return true;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      // SDL's gyroscope: x pitch, y yaw, z roll, in radians per second, as ours.
      if (e.csensor.which == controllerId_ && e.csensor.sensor == SDL_SENSOR_GYRO)
        input_.queueGyro({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]});
      return true;
    default:
      return false;
  }
}

// Hands out the lowest free id above the mouse's: with 1 and 2 in use, lifting 1 makes the next
// new finger 1 again. An unknown finger gives -1 unless create is set.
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
  if (handleController(e)) return true;
  const ScreenSpace& screen = input_.screen();
  switch (e.type) {
    case SDL_MOUSEWHEEL: {
      // A y of 0 is a purely sideways scroll, which has no key here.
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return false;
      const char* key = e.wheel.y > 0 ? "wheel up" : "wheel down";
      // Either way is "wheel" too, for a control that only wants a turn of it.
      for (const char* k : {key, "wheel"}) {
        // Press and release are queued together, so a wheel step shows up in keyDown() and keyUp()
        // for one frame and is never held.
        input_.queueKey(k, true);
        input_.queueKey(k, false);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also report themselves as a mouse; their fingers arrive on their own.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      // The key goes out for every named button; only the left one carries on below to drive the
      // mouse finger as well.
      if (const char* key = mouseKey(e.button.button)) input_.queueKey(key, e.type == SDL_MOUSEBUTTONDOWN);
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      const glm::vec2 p = screen.toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return true;  // a press or release we already have
      mouseDown_ = down;
      input_.queueTouch(kMouseFinger, down ? TouchAction::Down : TouchAction::Up, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // Without the left button down there is no finger to move, so plain hovering is reported as
      // unused.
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
      // Scaled to the canvas and flipped to point up: y = 0.25 on a canvas 720 units high becomes
      // 540.
      const glm::vec2 p{e.tfinger.x * canvas.x, (1.0f - e.tfinger.y) * canvas.y};
      // Only a finger going down may claim an id; a motion or lift of an unknown finger gets -1
      // and is left unused.
      const int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) return false;
      if (e.type == SDL_FINGERDOWN) input_.queueTouch(finger, TouchAction::Down, p);
      else if (e.type == SDL_FINGERMOTION) input_.queueTouch(finger, TouchAction::Move, p);
      else {
        input_.queueTouch(finger, TouchAction::Up, p);
        // The id is free again at once. A new finger landing in the same frame may take it, and
        // its Down, queued after this Up, restarts the touch in Input.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys stay held; repeats add nothing
      // Goes by the key's symbol in the current keyboard layout, not by its physical place on the
      // board.
      input_.queueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      // A minimised window may report a size of 0, which setWindowSize() ignores.
      input_.screen().setWindowSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
      return true;
    default:
      return false;
  }
}

}  // namespace engine
