/*
 * Turns one finger's drag into look input: pointer events gather the movement of the finger that
 * holds the panel, and frameUpdate passes the current frame's sum to the look.
 */
#include "player/UI_Aim.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

void UI_Aim::pointerDown(const engine::ui::PointerEvent& e) {
  if (finger_ >= 0) return;  // the first finger on the panel steers
  finger_ = e.finger;
  canMouseLook = true;
  myData = e.position;
  moved_ = glm::vec2(0.0f);
}

void UI_Aim::pointerMove(const engine::ui::PointerEvent& e) {
  if (e.finger != finger_) return;
  const long frame = world().time().frameCount();
  // Several moves can arrive in one frame and add up; the first of a new frame starts from zero.
  if (movedFrame_ != frame) moved_ = glm::vec2(0.0f);
  moved_ += e.delta;
  movedFrame_ = frame;
  myData = e.position;
}

void UI_Aim::pointerLost(int finger) {
  if (finger != finger_) return;
  finger_ = -1;
  canMouseLook = false;
  moved_ = deltaOfPointer = glm::vec2(0.0f);
}

void UI_Aim::frameUpdate(const engine::Input&) {
  SmoothMouseLook* look = PlayerAim.get();
  if (!look) return;
  look->allowAim(canMouseLook);
  if (finger_ < 0) return;
  // The sum counts only if its stamp is this frame's, so moves must be delivered before this runs.
  deltaOfPointer = movedFrame_ == world().time().frameCount() ? moved_ : glm::vec2(0.0f);
  look->setMouseData(deltaOfPointer);
}

void UI_Aim::reflect(engine::TypeBuilder<UI_Aim>& t) {
  reflectWidget(t);
  t.field("PlayerAim", &UI_Aim::PlayerAim)
      .field("canMouseLook", &UI_Aim::canMouseLook)
      .field("myData", &UI_Aim::myData)
      .field("deltaOfPointer", &UI_Aim::deltaOfPointer);
}
