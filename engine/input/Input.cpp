/*
 * Collects raw touch, key and controller events in queues and, once per frame, turns them into the
 * state the game reads. The queue functions check an event and append it; update() shows the
 * waiting queues to the tap, then applies touches, controller events and keys in that order.
 * Controller buttons travel as keys: applyPad() appends them to the key queue, so it has to run
 * before that queue is drained. A queued event stays invisible to key() and touch() until the next
 * update(), while fingerDown() already counts it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
bool finite(const glm::vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
const char* actionName(TouchAction a) {
  switch (a) {
    case TouchAction::Down: return "down";
    case TouchAction::Move: return "move";
    case TouchAction::Up: return "up";
    case TouchAction::Cancel: return "cancel";
  }
  return "?";
}
bool ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Indexed by the value of PadButton, so the order has to follow that enum. The names are already
// canonical, because applyPad() queues them without going through canonicalKeyName().
constexpr const char* kPadKeys[kPadButtonCount] = {
    "pada", "padb", "padx", "pady", "padback", "padguide", "padstart", "padleftstick", "padrightstick",
    "padleftshoulder", "padrightshoulder", "padup", "paddown", "padleft", "padright", "padlefttrigger",
    "padrighttrigger"};
// A stick pushed this far (or a button) means the player has taken up the controller; less is
// drift of a stick at rest.
constexpr float kPadInUse = 0.35f;
// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "padup" passes, "keypad5" does not.
bool isPadKey(const std::string& key) { return key.rfind("pad", 0) == 0; }
}  // namespace

std::string padKeyName(PadButton button) {
  const int i = static_cast<int>(button);
  return i >= 0 && i < kPadButtonCount ? kPadKeys[i] : "";
}

Input::Input(World& world) : world_(world) {
  setKeyAlias("move forward", {"w", "up"});
  setKeyAlias("move back", {"s", "down"});
  setKeyAlias("move left", {"a", "left"});
  setKeyAlias("move right", {"d", "right"});
  setKeyAlias("move run", {"leftshift", "rightshift"});
}

std::string canonicalKeyName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// The newest queued event of the finger decides; the touch state counts only when none is waiting.
// A held finger with an Up in the queue is therefore already reported as lifted.
bool Input::fingerDown(int finger) const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->finger == finger) return it->action == TouchAction::Down || it->action == TouchAction::Move;
  const Touch* t = touch(finger);
  return t && !ended(t->phase);
}

void Input::queueTouch(int finger, TouchAction action, std::optional<glm::vec2> position) {
  if (dropLive(action == TouchAction::Down)) return;
  const std::string what = std::string("touch ") + actionName(action) + " of finger " + std::to_string(finger);
  if (finger < 0) {
    logWarning(what + " refused: finger ids are 0 or more");
    return;
  }
  if ((action == TouchAction::Down || action == TouchAction::Move) && !position) {
    logWarning(what + " refused: it needs a position");
    return;
  }
  if (position && !finite(*position)) {
    logWarning(what + " refused: the position is not a finite number");
    return;
  }
  // Since fingerDown() sees the queue, a Down and its Up may arrive within one frame and both are
  // accepted.
  if (action != TouchAction::Down && !fingerDown(finger)) {
    logWarning(what + " refused: that finger is not down");
    return;
  }
  queue_.push_back({finger, action, position});
}

// Repeated presses are queued as they come; update() ignores a press of a key that is already
// held.
void Input::queueKey(std::string_view name, bool down) {
  if (dropLive(down)) return;
  std::string key = canonicalKeyName(name);
  if (key.empty()) {
    logWarning("key event refused: the key has no name");
    return;
  }
  keyQueue_.emplace_back(std::move(key), down);
}

void Input::setLiveMuted(bool muted, std::function<void()> interrupted) {
  liveMuted_ = muted;
  interrupted_ = muted ? std::move(interrupted) : nullptr;
}

// The handler is taken out of the member before it runs, so it may call setLiveMuted() itself. The
// press that triggers it is still dropped, even if the handler unmutes.
bool Input::dropLive(bool pressed) {
  if (!liveMuted_) return false;
  // Called once: the handler usually ends the play-back, which unmutes.
  if (pressed && interrupted_) std::exchange(interrupted_, nullptr)();
  return true;
}

// Appends straight to the queues without asking dropLive(), which is why a replay gets through
// while live input is muted.
void Input::queueRecorded(const QueuedInput& in) {
  queue_.insert(queue_.end(), in.touches.begin(), in.touches.end());
  keyQueue_.insert(keyQueue_.end(), in.keys.begin(), in.keys.end());
  padQueue_.insert(padQueue_.end(), in.pad.begin(), in.pad.end());
}

// This one does not ask dropLive(), so a controller coming or going is queued during a replay too.
// The vector carries the flags: x for connected, y for the gyroscope.
void Input::queuePadConnected(bool connected, bool hasGyro) {
  padQueue_.push_back({PadEvent::Connect, 0, glm::vec3(connected ? 1.f : 0.f, hasGyro ? 1.f : 0.f, 0.f)});
}

void Input::queuePadButton(PadButton button, bool down) {
  if (dropLive(down)) return;
  const int i = static_cast<int>(button);
  if (i < 0 || i >= kPadButtonCount) {
    logWarning("controller button " + std::to_string(i) + " refused: no such button");
    return;
  }
  padQueue_.push_back({PadEvent::Button, i, glm::vec3(down ? 1.f : 0.f)});
}

void Input::queuePadAxis(PadAxis axis, float value) {
  if (dropLive(false)) return;
  const int i = static_cast<int>(axis);
  if (i < 0 || i >= kPadAxisCount || !std::isfinite(value)) {
    logWarning("controller axis " + std::to_string(i) + " refused: no such axis, or not a finite number");
    return;
  }
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  // Triggers run from 0 to 1 and sticks from -1 to 1: a value of -1.2 becomes 0 on a trigger and
  // -1 on a stick.
  padQueue_.push_back({PadEvent::Axis, i, glm::vec3(std::clamp(value, trigger ? 0.f : -1.f, 1.f))});
}

void Input::queueGyro(const glm::vec3& rate) {
  if (dropLive(false)) return;
  if (!std::isfinite(rate.x) || !std::isfinite(rate.y) || !std::isfinite(rate.z)) {
    logWarning("gyroscope reading refused: not a finite number");
    return;
  }
  padQueue_.push_back({PadEvent::Gyro, 0, rate});
}

void Input::applyPad() {
  const auto events = std::move(padQueue_);
  padQueue_.clear();
  // Only queues the change; the key loop in update() then works out held, down and up as for any
  // other key.
  const auto press = [this](PadButton b, bool down) { keyQueue_.emplace_back(padKeyName(b), down); };
  for (const PadEvent& e : events) {
    switch (e.kind) {
      case PadEvent::Connect:
        // Releases every button first, or one held while the controller was unplugged would stay
        // held. Releases of buttons that are not held have no effect in update().
        for (int b = 0; b < kPadButtonCount; ++b) press(static_cast<PadButton>(b), false);
        pad_ = GamepadState{};
        pad_.connected = e.value.x > 0;
        pad_.hasGyro = pad_.connected && e.value.y > 0;
        break;
      case PadEvent::Button:
        press(static_cast<PadButton>(e.index), e.value.x > 0);
        if (e.value.x > 0) lastDevice_ = InputDevice::Pad;
        break;
      case PadEvent::Axis: {
        const float before = pad_.axes[e.index];
        pad_.axes[e.index] = e.value.x;
        const auto axis = static_cast<PadAxis>(e.index);
        if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) {
          const PadButton b = axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger;
          // Queues a key only when the value crosses the threshold; pulling a trigger further once
          // it is past it adds nothing.
          if ((before >= kTriggerPress) != (e.value.x >= kTriggerPress)) press(b, e.value.x >= kTriggerPress);
        }
        if (std::abs(e.value.x) > kPadInUse) lastDevice_ = InputDevice::Pad;
        break;
      }
      case PadEvent::Gyro:
        pad_.gyro = e.value;
        break;
    }
  }
}

void Input::setKeyAlias(std::string_view alias, const std::vector<std::string>& keys) {
  std::vector<std::string> canonical;
  for (const std::string& k : keys)
    if (std::string c = canonicalKeyName(k); !c.empty()) canonical.push_back(std::move(c));
  // Replaces the alias's earlier keys rather than adding to them.
  aliases_[canonicalKeyName(alias)] = std::move(canonical);
}

std::vector<std::string> Input::keyAlias(std::string_view alias) const {
  auto it = aliases_.find(canonicalKeyName(alias));
  return it == aliases_.end() ? std::vector<std::string>{} : it->second;
}

Touch* Input::find(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

const Touch* Input::touch(int finger) const {
  for (const Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::update() {
  const long frame = world_.time().frameCount();
  if (frame == updatedFrame_) return;
  updatedFrame_ = frame;
  const double now = world_.time().unscaledTime();

  // Touches that ended in the previous update go now, after one frame of being readable. Their
  // change time goes with them.
  std::erase_if(touches_, [this](const Touch& t) {
    if (!ended(t.phase)) return false;
    lastChange_.erase(t.fingerId);
    return true;
  });
  for (Touch& t : touches_) {
    t.delta = glm::vec2(0.0f);
    t.phase = TouchPhase::Stationary;
    // Measured before this frame's queue is applied. A touch last changed at 2.0 s and moved again
    // at 2.1 s reads 0.1 for this frame, and the next count starts from 2.1.
    t.deltaTime = static_cast<float>(now - lastChange_[t.fingerId]);
  }
  events_.clear();
  // The tap has to see the queues before applyPad() adds the controller's buttons to the key
  // queue. Otherwise a recording would hold each button twice, once as a controller event and once
  // as a key.
  if (tap_) tap_(QueuedInput{queue_, keyQueue_, padQueue_});
  // Events queued by handlers while this frame runs belong to the next frame.
  const std::vector<Pending> queue = std::move(queue_);
  queue_.clear();
  for (const Pending& p : queue) apply(p, now);

  // Touches, controller and keys set the last device in this order, so when several are used in
  // one frame the later step wins.
  if (!events_.empty()) lastDevice_ = InputDevice::Touch;
  applyPad();
  for (auto& [name, state] : keys_) state.down = state.up = false;
  pressedThisFrame_.clear();
  const auto keyQueue = std::move(keyQueue_);
  keyQueue_.clear();
  for (const auto& [name, down] : keyQueue) {
    KeyState& k = keys_[name];
    // Only real changes count. A press and release in one frame leave down and up both set and
    // held false, so keyDown() sees such a tap but key() does not.
    if (down && !k.held) {
      k.held = k.down = true;
      pressedThisFrame_.push_back(name);
      if (!isPadKey(name) && name.rfind("mouse", 0) != 0) lastDevice_ = InputDevice::Keys;
    }
    if (!down && k.held) {
      k.held = false;
      k.up = true;
    }
  }
}

void Input::apply(const Pending& p, double now) {
  Touch* t = find(p.finger);
  if (p.action == TouchAction::Down) {
    // A Down for a finger already in the list restarts its record in place, so there is one Touch
    // per finger. The earlier changes of the frame remain in events_.
    if (!t) {
      touches_.push_back({});
      t = &touches_.back();
    }
    *t = Touch{};
    t->fingerId = p.finger;
    t->position = t->startPosition = *p.position;
    t->phase = TouchPhase::Began;
    lastChange_[p.finger] = now;
    events_.push_back({p.finger, p.action, t->position});
    return;
  }
  if (!t || ended(t->phase)) return;  // checked when queued; a restart in between ends it
  const glm::vec2 to = p.position.value_or(t->position);
  // Several moves in one frame add up: from x = 10 to 14 and then to 20 gives a delta of 10.
  t->delta += to - t->position;
  t->position = to;
  if (p.action == TouchAction::Move) {
    // A touch that begins and moves in the same frame stays Began, so its start is not hidden from
    // code that reads phases.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  } else {
    t->phase = p.action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
  }
  lastChange_[p.finger] = now;
  events_.push_back({p.finger, p.action, to});
}

// The member pointer picks which flag to read, so one lookup serves held, down and up. A key with
// no entry yet reads false.
bool Input::rawKey(const std::string& key, bool KeyState::*what) const {
  auto it = keys_.find(key);
  if (it == keys_.end() || !(it->second.*what)) return false;
  // The left button pressed on a widget is a finger on that widget, not a key.
  if (key == "mouseleft" && what != &KeyState::up) return !touchBeganOverUI(kMouseFinger);
  return true;
}

// An alias hides a plain key of the same name. Its keys are looked up with rawKey(), so an alias
// listed inside another is treated as an ordinary key name.
bool Input::anyKey(std::string_view name, bool KeyState::*what) const {
  const std::string key = canonicalKeyName(name);
  auto alias = aliases_.find(key);
  if (alias == aliases_.end()) return rawKey(key, what);
  bool any = false, held = false;
  for (const std::string& k : alias->second) {
    any = any || rawKey(k, what);
    held = held || rawKey(k, &KeyState::held);
  }
  // An alias lets go only when the last of its keys does.
  return what == &KeyState::up ? any && !held : any;
}

bool Input::key(std::string_view name) const { return anyKey(name, &KeyState::held); }
bool Input::keyDown(std::string_view name) const { return anyKey(name, &KeyState::down); }
bool Input::keyUp(std::string_view name) const { return anyKey(name, &KeyState::up); }

glm::vec2 Input::keyboardAxes() const {
  const auto held = [this](const char* k) { return static_cast<float>(key(k)); };
  glm::vec2 axes{held("move right") - held("move left"), held("move forward") - held("move back")};
  const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
  // Opposite keys cancel to 0. Two directions at once give (1, 1) with length 1.41, scaled to
  // about (0.71, 0.71) so that diagonals are no faster.
  return length > 1.0f ? axes / length : axes;
}

bool Input::isPointerOverUI(int finger) const {
  const Touch* t = touch(finger);
  return t && t->overUI;
}

bool Input::touchBeganOverUI(int finger) const {
  const Touch* t = touch(finger);
  return t && t->beganOverUI;
}

void Input::setPointerOverUI(int finger, bool over, bool atBegin) {
  if (Touch* t = find(finger)) {
    t->overUI = over;
    // Written only at the start of a touch, so sliding on or off a widget later does not change
    // whether "mouse left" reads as a key.
    if (atBegin) t->beganOverUI = over;
  }
}

}  // namespace engine
