#include "player/InputControl.h"

void InputControl::reflect(engine::TypeBuilder<InputControl>& t) {
  t.field("fireHold", &InputControl::fireHold)
      .field("reloadPress", &InputControl::reloadPress)
      .field("zoomHold", &InputControl::zoomHold)
      .field("crouchHold", &InputControl::crouchHold)
      .field("jumpPress", &InputControl::jumpPress)
      .field("sprintHold", &InputControl::sprintHold)
      .field("grenadeHold", &InputControl::grenadeHold)
      .field("moveX", &InputControl::moveX)
      .field("moveY", &InputControl::moveY)
      .field("lookX", &InputControl::lookX)
      .field("lookY", &InputControl::lookY)
      .method("Crouch", &InputControl::Crouch)
      .method("Zoom", &InputControl::Zoom)
      .method("Reload", &InputControl::Reload)
      .method("SelectGrenade", &InputControl::SelectGrenade);
}
