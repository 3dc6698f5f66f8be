#pragma once
// The start of a level: a screen tint (or a full-screen image) that fades in from black, then
// hides its object.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class LevelLoadFade : public engine::Component {
 public:
  float fadeLength = 1;
  engine::Color color{0, 0, 0, 1};

  void onStart() override;
  engine::Routine FadeFromBlack();

  static void reflect(engine::TypeBuilder<LevelLoadFade>& t) {
    t.field("fadeLength", &LevelLoadFade::fadeLength).field("color", &LevelLoadFade::color);
  }
};
