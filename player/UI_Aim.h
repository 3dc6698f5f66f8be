#pragma once
// A drag panel on the HUD for looking around: a drag that begins on it allows the look while it
// lasts, and each frame of the drag hands the look this frame's movement (the look takes a tenth
// of it). A finger resting on the panel turns nothing.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Widget.h"
#include "player/SmoothMouseLook.h"

class UI_Aim : public engine::ui::Widget {
 public:
  engine::Ref<SmoothMouseLook> PlayerAim;
  bool canMouseLook = false;
  /// Where the dragging finger is, canvas units.
  glm::vec2 myData{0.0f};
  /// The drag's movement this frame.
  glm::vec2 deltaOfPointer{0.0f};

  void pointerDown(const engine::ui::PointerEvent& e) override;
  void pointerMove(const engine::ui::PointerEvent& e) override;
  void pointerUp(const engine::ui::PointerEvent& e) override { pointerLost(e.finger); }
  void pointerLost(int finger) override;
  void frameUpdate(const engine::Input& input) override;

  static void reflect(engine::TypeBuilder<UI_Aim>& t);

 private:
  int finger_ = -1;
  glm::vec2 moved_{0.0f};
  long movedFrame_ = -1;
};
