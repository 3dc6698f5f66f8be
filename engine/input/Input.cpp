#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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
}  // namespace

std::string canonicalKeyName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

bool Input::fingerDown(int finger) const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->finger == finger) return it->action == TouchAction::Down || it->action == TouchAction::Move;
  const Touch* t = touch(finger);
  return t && !ended(t->phase);
}

void Input::queueTouch(int finger, TouchAction action, std::optional<glm::vec2> position) {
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
  if (action != TouchAction::Down && !fingerDown(finger)) {
    logWarning(what + " refused: that finger is not down");
    return;
  }
  queue_.push_back({finger, action, position});
}

void Input::queueKey(std::string_view name, bool down) {
  std::string key = canonicalKeyName(name);
  if (key.empty()) {
    logWarning("key event refused: the key has no name");
    return;
  }
  keyQueue_.emplace_back(std::move(key), down);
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

  std::erase_if(touches_, [this](const Touch& t) {
    if (!ended(t.phase)) return false;
    lastChange_.erase(t.fingerId);
    return true;
  });
  for (Touch& t : touches_) {
    t.delta = glm::vec2(0.0f);
    t.phase = TouchPhase::Stationary;
    t.deltaTime = static_cast<float>(now - lastChange_[t.fingerId]);
  }
  events_.clear();
  // Events queued by handlers while this frame runs belong to the next frame.
  const std::vector<Pending> queue = std::move(queue_);
  queue_.clear();
  for (const Pending& p : queue) apply(p, now);

  for (auto& [name, state] : keys_) state.down = state.up = false;
  const auto keyQueue = std::move(keyQueue_);
  keyQueue_.clear();
  for (const auto& [name, down] : keyQueue) {
    KeyState& k = keys_[name];
    if (down && !k.held) k.held = k.down = true;
    if (!down && k.held) {
      k.held = false;
      k.up = true;
    }
  }
}

void Input::apply(const Pending& p, double now) {
  Touch* t = find(p.finger);
  if (p.action == TouchAction::Down) {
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
  t->delta += to - t->position;
  t->position = to;
  if (p.action == TouchAction::Move) {
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  } else {
    t->phase = p.action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
  }
  lastChange_[p.finger] = now;
  events_.push_back({p.finger, p.action, to});
}

bool Input::key(std::string_view name) const {
  auto it = keys_.find(canonicalKeyName(name));
  return it != keys_.end() && it->second.held;
}

bool Input::keyDown(std::string_view name) const {
  auto it = keys_.find(canonicalKeyName(name));
  return it != keys_.end() && it->second.down;
}

bool Input::keyUp(std::string_view name) const {
  auto it = keys_.find(canonicalKeyName(name));
  return it != keys_.end() && it->second.up;
}

glm::vec2 Input::keyboardAxes() const {
  const auto held = [this](const char* a, const char* b) { return key(a) || key(b); };
  glm::vec2 axes{static_cast<float>(held("d", "right")) - static_cast<float>(held("a", "left")),
                 static_cast<float>(held("w", "up")) - static_cast<float>(held("s", "down"))};
  const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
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
    if (atBegin) t->beganOverUI = over;
  }
}

}  // namespace engine
