#pragma once
// A game controller as the input layer keeps it: the sticks and triggers as axes, the buttons,
// and the turn rate of a gyroscope where the device has one. Each button, and each trigger
// pulled past half way, also reads as a key ("pad a", "pad right trigger"), so whatever a key
// can work (a key binding, a HUD button's keys) a controller can work too.
#include <array>
#include <string>

#include <glm/vec3.hpp>

namespace engine {

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger
};
inline constexpr int kPadButtonCount = 17;

/// Sticks: −1 … 1 with y up (pushed forward is positive); triggers: 0 … 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

/// A trigger pulled this far counts as its button.
inline constexpr float kTriggerPress = 0.5f;

/// The key name of a button, canonical ("pada", "padrighttrigger").
std::string padKeyName(PadButton button);

struct GamepadState {
  bool connected = false;
  bool hasGyro = false;
  std::array<float, kPadAxisCount> axes{};
  /// Radians per second: x pitches the view up, y turns it left, z rolls.
  glm::vec3 gyro{0.0f};
  float axis(PadAxis a) const { return axes[static_cast<int>(a)]; }
};

}  // namespace engine
