#pragma once
// The on-screen movement stick: while a finger holds it, the handle follows the finger within
// the radius and the axes are the handle's offset over the radius (−1..1, the length at most
// 1); on release both return to the centre. While no finger holds it, the movement keys drive
// it (WASD, arrows) so the desktop build moves through the same control: they push it by
// keyboardPush, and all the way while a Shift key is held, as a thumb pushes harder to run.
// With no movement key down, a game controller's left stick pushes it as far as it is tilted.
#include "engine/core/Ref.h"
#include "engine/reflect/EventField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Joystick : public Widget {
 public:
  /// A child anchored at the stick's centre; its anchored position shows the offset.
  Ref<RectTransform> handle;
  /// In the stick's own units; 0 means half its smaller side.
  float radius = 0.0f;
  /// Axes whose length is below this read as 0.
  float deadZone = 0.0f;
  bool keyboard = true;
  /// How far the movement keys push the stick without Shift (0..1).
  float keyboardPush = 1.0f;
  EventField onPress;
  EventField onRelease;
  float horizontal = 0.0f;
  float vertical = 0.0f;

  bool isHeld() const { return finger_ >= 0; }

  void pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerLost(int finger) override;
  void frameUpdate(const Input& input) override;

  static void reflect(TypeBuilder<Joystick>& t) {
    reflectWidget(t);
    t.field("handle", &Joystick::handle)
        .field("radius", &Joystick::radius)
        .field("deadZone", &Joystick::deadZone)
        .field("keyboard", &Joystick::keyboard)
        .field("keyboardPush", &Joystick::keyboardPush)
        .field("onPress", &Joystick::onPress)
        .field("onRelease", &Joystick::onRelease)
        .field("horizontal", &Joystick::horizontal)
        .field("vertical", &Joystick::vertical);
  }

 private:
  /// Sets the axes from an offset in the stick's own units.
  void place(const glm::vec2& offset, float localRadius);
  float localRadius(const glm::vec2& localSize) const;
  void release();

  int finger_ = -1;
  glm::vec2 center_{0.0f};
};

/// A drag panel (looking around): reports, per finger that began on it, how far it moved this
/// frame and its last movement; press when the first finger lands, release when the last lifts.
class TouchPad : public Widget {
 public:
  EventField onPress;
  EventField onRelease;

  bool isDragging() const { return !fingers_.empty(); }
  int fingerCount() const { return static_cast<int>(fingers_.size()); }
  /// This frame's movement of the first finger on the panel (0 when it is still), canvas units.
  glm::vec2 delta() const;
  glm::vec2 delta(int finger) const;
  /// The first finger's most recent movement, kept while it rests.
  glm::vec2 lastDelta() const { return fingers_.empty() ? glm::vec2(0.0f) : fingers_.front().last; }

  void pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override { pointerLost(e.finger); }
  void pointerLost(int finger) override;

  static void reflect(TypeBuilder<TouchPad>& t) {
    reflectWidget(t);
    t.field("onPress", &TouchPad::onPress)
        .field("onRelease", &TouchPad::onRelease)
        .method("isDragging", &TouchPad::isDragging)
        .method("fingerCount", &TouchPad::fingerCount);
  }

 private:
  struct Finger {
    int id = 0;
    glm::vec2 moved{0.0f};
    long frame = -1;
    glm::vec2 last{0.0f};
  };
  std::vector<Finger> fingers_;
};

}  // namespace engine::ui
