/*
 * Turns finger events, movement keys and a controller stick into the axes of a joystick, and
 * finger events into per-finger movement of a touch pad. All joystick input ends in place(), which
 * sets the axes and the handle together. A held finger has priority: frameUpdate does nothing
 * until it is released. The touch pad stamps movement with a frame number, so old movement reads
 * as zero without a reset each frame.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine::ui {

namespace {
// A stick at rest drifts this far; the push is measured from here.
constexpr float kPadStickRest = 0.15f;
}  // namespace

float Joystick::localRadius(const glm::vec2& localSize) const {
  return radius > 0 ? radius : 0.5f * std::min(std::abs(localSize.x), std::abs(localSize.y));
}

// Offset (30, 40) with radius 25 has length 50, so it is halved to (15, 20) and the axes become
// (0.6, 0.8). The dead zone zeroes only the axes; the handle still shows the offset.
void Joystick::place(const glm::vec2& offset, float r) {
  glm::vec2 o = offset;
  const float length = std::sqrt(o.x * o.x + o.y * o.y);
  if (r <= 0 || !std::isfinite(length)) o = glm::vec2(0.0f);
  else if (length > r) o *= r / length;
  glm::vec2 axes = r > 0 ? o / r : glm::vec2(0.0f);
  if (std::sqrt(axes.x * axes.x + axes.y * axes.y) < deadZone) axes = glm::vec2(0.0f);
  horizontal = std::clamp(axes.x, -1.0f, 1.0f);
  vertical = std::clamp(axes.y, -1.0f, 1.0f);
  if (RectTransform* h = handle.get()) h->setAnchoredPosition(o);
}

void Joystick::pointerDown(const PointerEvent& e) {
  if (isHeld()) return;
  finger_ = e.finger;
  // The centre is fixed at the press, and the move below applies the touch point at once.
  center_ = e.rect.center();
  onPress.invoke();
  pointerMove(e);
}

void Joystick::pointerMove(const PointerEvent& e) {
  if (e.finger != finger_ || e.scale.x == 0 || e.scale.y == 0) return;
  const glm::vec2 local = (e.position - center_) / e.scale;
  place(local, localRadius(e.rect.size / e.scale));
}

// The finger and axes are cleared before the event, so listeners see a stick at rest. Any positive
// radius serves for a zero offset.
void Joystick::release() {
  finger_ = -1;
  place(glm::vec2(0.0f), 1.0f);
  onRelease.invoke();
}

void Joystick::pointerUp(const PointerEvent& e) {
  if (e.finger == finger_) release();
}

void Joystick::pointerLost(int finger) {
  if (finger == finger_) release();
}

void Joystick::frameUpdate(const Input& input) {
  if (isHeld() || !keyboard) return;
  const RectTransform* rt = gameObject().getComponent<RectTransform>();
  const float r = localRadius(rt ? rt->sizeDelta : glm::vec2(100.0f));
  const bool shift = input.key("move run");
  const float push = shift ? 1.0f : std::clamp(keyboardPush, 0.0f, 1.0f);
  glm::vec2 axes = input.keyboardAxes() * push;
  // With no movement key down a controller's left stick pushes it, as far as the stick goes.
  const GamepadState& pad = input.pad();
  const glm::vec2 stick{pad.axis(PadAxis::LeftX), pad.axis(PadAxis::LeftY)};
  const float tilt = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  // The push starts from zero at the edge of the rest zone: a tilt of 0.575 gives 0.425 / 0.85 =
  // 0.5. Dividing by the tilt keeps only the stick's direction.
  if (axes == glm::vec2(0.0f) && pad.connected && tilt > kPadStickRest)
    axes = stick * (std::min(1.0f, (tilt - kPadStickRest) / (1.0f - kPadStickRest)) / tilt);
  // Runs with zero axes too, which brings the handle back to the centre when nothing is pressed.
  place(axes * r, r);
}

namespace {
// Movements count for the input frame they arrived in, read during or after that frame.
long inputFrame(World& world) {
  const Input* input = world.system<Input>();
  return input ? input->frame() : world.time().frameCount();
}
}  // namespace

glm::vec2 TouchPad::delta(int finger) const {
  const long frame = inputFrame(world());
  for (const Finger& f : fingers_)
    if (f.id == finger) return f.frame == frame ? f.moved : glm::vec2(0.0f);
  return glm::vec2(0.0f);
}

glm::vec2 TouchPad::delta() const { return fingers_.empty() ? glm::vec2(0.0f) : delta(fingers_.front().id); }

void TouchPad::pointerDown(const PointerEvent& e) {
  for (const Finger& f : fingers_)
    if (f.id == e.finger) return;
  fingers_.push_back({e.finger, glm::vec2(0.0f), -1, glm::vec2(0.0f)});
  if (fingers_.size() == 1) onPress.invoke();
}

void TouchPad::pointerMove(const PointerEvent& e) {
  const long frame = inputFrame(world());
  for (Finger& f : fingers_) {
    if (f.id != e.finger) continue;
    // Several moves in one frame add up, while the first move of a new frame starts again from
    // zero.
    if (f.frame != frame) f.moved = glm::vec2(0.0f);
    f.moved += e.delta;
    f.frame = frame;
    f.last = f.moved;
  }
}

void TouchPad::pointerLost(int finger) {
  const std::size_t before = fingers_.size();
  std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
  // Losing a finger the pad never had raises no release on an empty pad.
  if (before > 0 && fingers_.empty()) onRelease.invoke();
}

}  // namespace engine::ui
