#pragma once
// Touches and keys as the game reads them, one consistent picture per frame.
//
// Whoever owns the window queues raw events (queueTouch, queueKey; SdlInput translates SDL's);
// at the start of each frame the queue becomes this frame's touches with their phases, the
// keys pressed and released this frame, and the keys held. The mouse is finger 0 (kMouseFinger),
// so a desktop drag is a touch drag; the movement keys (WASD and the arrows) give a virtual
// joystick direction. The UI layer marks which fingers are over a widget.
//
// Mouse buttons and wheel steps read as keys too ("mouse left", "mouse right", "wheel up"); the
// left button only where its press began off the widgets, since on a widget it is a finger on
// that widget. A game controller's state is kept beside them (Gamepad.h), its buttons also read
// as keys. A key alias names a set of keys ("fire" = Left Ctrl or the left mouse button): it
// is held while any of them is, which is how the game's rebindable controls reach both its own
// code and the HUD buttons' keys.
//
// Positions are canvas units (ScreenSpace): origin bottom-left, y up.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/input/Gamepad.h"
#include "engine/input/ScreenSpace.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchAction { Down, Move, Up, Cancel };

/// The finger the mouse's left button drives.
inline constexpr int kMouseFinger = 0;

/// What the player last used: the HUD may change with it (touch buttons stand aside for a pad).
enum class InputDevice { Touch, Keys, Pad };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 startPosition{0.0f};
  /// Movement since the previous frame.
  glm::vec2 delta{0.0f};
  /// Unscaled seconds since this touch last changed (0 on the frame it began).
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Over a UI element now / when it began (set by the UI layer).
  bool overUI = false;
  bool beganOverUI = false;
};

/// One queued change, with the position it ended at.
struct TouchEvent {
  int finger = 0;
  TouchAction action = TouchAction::Down;
  glm::vec2 position{0.0f};
};

/// What was queued for one frame, as it was queued: what a replay records and plays back so the
/// very same touch, key and controller handling runs again.
struct QueuedInput {
  struct TouchItem {
    int finger = 0;
    TouchAction action = TouchAction::Down;
    std::optional<glm::vec2> position;
  };
  struct PadItem {
    enum Kind { Connect, Button, Axis, Gyro } kind = Connect;
    int index = 0;
    glm::vec3 value{0.0f};
  };
  std::vector<TouchItem> touches;
  std::vector<std::pair<std::string, bool>> keys;
  std::vector<PadItem> pad;
  bool empty() const { return touches.empty() && keys.empty() && pad.empty(); }
};

class Input : public System {
 public:
  explicit Input(World& world);

  // --- Feeding (the window, the scenario runner, tests) --------------------------------------
  /// Down and Move need a position; Up and Cancel without one end where the finger was.
  /// Refused with a log line: a negative finger, a move or end of a finger that is not down.
  void queueTouch(int finger, TouchAction action, std::optional<glm::vec2> position = std::nullopt);
  /// Key names are case- and space-insensitive ("Left Shift" = "leftshift").
  void queueKey(std::string_view name, bool down);
  /// A controller came or went (its state resets either way).
  void queuePadConnected(bool connected, bool hasGyro);
  void queuePadButton(PadButton button, bool down);
  /// Refused with a log line when not a finite number; clamped to the axis's range.
  void queuePadAxis(PadAxis axis, float value);
  /// A gyroscope's turn rate (radians per second, see GamepadState), from a controller's sensor
  /// or a phone's own; it holds until the next report.
  void queueGyro(const glm::vec3& radiansPerSecond);
  ScreenSpace& screen() { return screen_; }
  const ScreenSpace& screen() const { return screen_; }

  // --- Replays --------------------------------------------------------------------------------
  /// Called at the start of each frame with what was queued for it, before it takes effect.
  void setTap(std::function<void(const QueuedInput&)> tap) { tap_ = std::move(tap); }
  /// Queues a recorded frame's input as it was queued (already checked when it was recorded).
  void queueRecorded(const QueuedInput& in);
  /// While a replay plays, live input (the window's, a scenario's) is dropped, and a key or a
  /// finger going down calls `interrupted` (the player asking for the controls back).
  void setLiveMuted(bool muted, std::function<void()> interrupted = {});
  bool liveMuted() const { return liveMuted_; }

  // --- The frame --------------------------------------------------------------------------
  void frameStart() override { update(); }
  /// Turns the queue into this frame's state; runs once per frame however often it is called.
  void update();

  // --- Queries ----------------------------------------------------------------------------
  /// The frame this picture belongs to; it holds until the next frame gathers its own.
  long frame() const { return updatedFrame_; }
  /// This frame's touches, by finger id; ended ones are reported for one frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touch(int finger) const;
  /// The changes of this frame in the order they arrived (down and up may share a frame).
  const std::vector<TouchEvent>& touchEvents() const { return events_; }
  /// Whether a finger is down and not yet lifted (now, or queued before this call).
  bool fingerDown(int finger) const;

  bool key(std::string_view name) const;      // held
  bool keyDown(std::string_view name) const;  // went down this frame
  bool keyUp(std::string_view name) const;    // went up this frame
  /// The movement keys as a joystick: each axis in −1..1, the length at most 1. They are the
  /// aliases "move forward", "move back", "move left", "move right", by default WASD and arrows
  /// ("move run", by default either Shift, pushes the stick all the way).
  glm::vec2 keyboardAxes() const;
  /// Names a set of keys; an empty set leaves the alias reading nothing. Aliases do not nest.
  void setKeyAlias(std::string_view alias, const std::vector<std::string>& keys);
  /// The keys of an alias (empty when there is none).
  std::vector<std::string> keyAlias(std::string_view alias) const;
  /// Every key that went down this frame, in order (for a settings screen waiting for a key).
  const std::vector<std::string>& keysPressed() const { return pressedThisFrame_; }

  const GamepadState& pad() const { return pad_; }
  bool padButton(PadButton b) const { return key(padKeyName(b)); }
  bool padButtonDown(PadButton b) const { return keyDown(padKeyName(b)); }
  InputDevice lastDevice() const { return lastDevice_; }
  /// Whether the device has a touch screen (the window owner says so).
  bool touchScreen() const { return touchScreen_; }
  void setTouchScreen(bool has) { touchScreen_ = has; }

  /// Whether the finger is over a UI element (false for fingers that are not down).
  bool isPointerOverUI(int finger) const;
  /// Whether the finger's touch began on a UI element: game code ignores such touches.
  bool touchBeganOverUI(int finger) const;
  /// The UI layer's report for a finger this frame.
  void setPointerOverUI(int finger, bool over, bool atBegin);

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  using Pending = QueuedInput::TouchItem;
  Touch* find(int finger);
  void apply(const Pending& p, double now);
  void applyPad();
  bool rawKey(const std::string& key, bool KeyState::*what) const;
  bool anyKey(std::string_view name, bool KeyState::*what) const;

  World& world_;
  ScreenSpace screen_;
  std::vector<Pending> queue_;
  std::vector<std::pair<std::string, bool>> keyQueue_;
  std::vector<Touch> touches_;
  std::vector<TouchEvent> events_;
  std::unordered_map<int, double> lastChange_;
  std::unordered_map<std::string, KeyState> keys_;
  std::unordered_map<std::string, std::vector<std::string>> aliases_;
  std::vector<std::string> pressedThisFrame_;
  using PadEvent = QueuedInput::PadItem;
  std::vector<PadEvent> padQueue_;
  GamepadState pad_;
  InputDevice lastDevice_ = InputDevice::Touch;
  bool touchScreen_ = false;
  long updatedFrame_ = -1;
  std::function<void(const QueuedInput&)> tap_;
  bool liveMuted_ = false;
  std::function<void()> interrupted_;
  /// True (and the player told) when live input is muted.
  bool dropLive(bool pressed);
};

/// The canonical form of a key name: lower case without spaces, dashes or underscores.
std::string canonicalKeyName(std::string_view name);

}  // namespace engine
