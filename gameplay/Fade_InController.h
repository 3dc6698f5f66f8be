#pragma once
// A fade to black: when shown, the object's image goes from clear to black.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class Fade_InController : public engine::Component {
 public:
  void onEnable() override;

  static void reflect(engine::TypeBuilder<Fade_InController>&) {}

 private:
  engine::Routine fade();
  engine::Color color_{0, 0, 0, 0};
};
