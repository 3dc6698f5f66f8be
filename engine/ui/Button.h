#pragma once
// A button: press on touch down, release on touch up (or when the press is lost), click on a
// release over the button. One that cannot be used stays visible, dimmed by disabledTint.
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/reflect/EventField.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
 public:
  EventField onClick;
  EventField onPress;
  EventField onRelease;
  /// Multiplies the colours of the button and everything on it.
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

  bool isPressed() const { return finger_ >= 0; }
  /// The tint for the current state, given whether the button can be used.
  glm::vec4 stateTint(bool usable) const;

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerLost(int finger) override;

  static void reflect(TypeBuilder<Button>& t) {
    reflectWidget(t);
    t.field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("pressedTint", &Button::pressedTint)
        .field("disabledTint", &Button::disabledTint);
  }

 private:
  int finger_ = -1;
};

}  // namespace engine::ui
