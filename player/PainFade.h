#pragma once
// The red flash of a hit: a screen tint (or a full-screen image) that shows the pain colour and
// fades it out, then hides its object.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class PainFade : public engine::Component {
 public:
  /// The colour on screen now.
  engine::Color color{1, 1, 1, 0};

  /// Shows `color` and fades its alpha to 0 over fadeLength seconds, then hides the object.
  engine::Routine FadeIn(engine::Color startColor, float fadeLength);

  static void reflect(engine::TypeBuilder<PainFade>& t) { t.field("color", &PainFade::color); }
};

/// Writes a colour onto the image or screen tint of the component's object, when it has one.
void showColor(engine::Component& owner, const engine::Color& color);
