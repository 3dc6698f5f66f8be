#pragma once
// The camera look. So far only the sensitivity that the pause menu's slider updates; turning the
// view comes with the touch controls.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class SmoothMouseLook : public engine::Component {
 public:
  float sensitivity = 4;

  /// sensitivity = stored "Sensitivity" × 2.5 + 0.5.
  void updateSensitivity();

  static void reflect(engine::TypeBuilder<SmoothMouseLook>& t) {
    t.field("sensitivity", &SmoothMouseLook::sensitivity).method("updateSensitivity", &SmoothMouseLook::updateSensitivity);
  }
};
