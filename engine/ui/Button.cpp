#include "engine/ui/Button.h"

namespace engine::ui {

glm::vec4 Button::stateTint(bool usable) const {
  if (!usable || !interactable) return toVec(disabledTint);
  return isPressed() ? toVec(pressedTint) : glm::vec4(1.0f);
}

void Button::pointerDown(const PointerEvent& e) {
  if (isPressed()) return;  // a second finger on a held button changes nothing
  finger_ = e.finger;
  onPress.invoke();
}

void Button::pointerUp(const PointerEvent& e) {
  if (e.finger != finger_) return;
  finger_ = -1;
  onRelease.invoke();
  if (e.over && isInteractable()) onClick.invoke();
}

void Button::pointerLost(int finger) {
  if (finger != finger_) return;
  finger_ = -1;
  onRelease.invoke();
}

void Button::keyPress() {
  if (isPressed()) return;  // a finger or another key already holds it
  keyHeld_ = true;
  onPress.invoke();
}

void Button::keyRelease(bool over) {
  if (!keyHeld_) return;
  keyHeld_ = false;
  onRelease.invoke();
  if (over && isInteractable()) onClick.invoke();
}

void Button::keyLost() { keyRelease(false); }

}  // namespace engine::ui
