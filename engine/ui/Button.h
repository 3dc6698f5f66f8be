#pragma once
// A button: press on touch down, release on touch up (or when the press is lost), click on a
// release over the button. One that cannot be used stays visible, dimmed by disabledTint.
//
// On the desktop a key can work it too, as a finger on its centre would: the key going down
// presses it, going up releases and clicks it. The UI system hands a key only to a button that
// such a finger would reach (shown, usable, not covered), so a key never does what the screen
// does not offer.
#include <string>
#include <vector>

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
  /// Key names (as Input spells them) that work the button.
  std::vector<std::string> keys;
  /// The d-pad's focus is on it (the UI system sets it; it is drawn with an outline).
  bool focused = false;
  Color focusColor{1.0f, 0.84f, 0.3f, 1.0f};

  bool isPressed() const { return finger_ >= 0 || keyHeld_; }
  bool isKeyHeld() const { return keyHeld_; }
  /// The tint for the current state, given whether the button can be used.
  glm::vec4 stateTint(bool usable) const;

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerLost(int finger) override;
  /// A bound key went down on a button that a finger could reach.
  void keyPress();
  /// The key that holds the button went up: a release, and a click when `over` (still reachable).
  void keyRelease(bool over);
  /// The key's press ended without a release here (hidden, disabled, covered).
  void keyLost();

  static void reflect(TypeBuilder<Button>& t) {
    reflectWidget(t);
    t.field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("pressedTint", &Button::pressedTint)
        .field("disabledTint", &Button::disabledTint)
        .field("keys", &Button::keys)
        .field("focused", &Button::focused)
        .field("focusColor", &Button::focusColor);
  }

 private:
  int finger_ = -1;
  bool keyHeld_ = false;
};

}  // namespace engine::ui
