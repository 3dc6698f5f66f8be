/*
 * Fades a colour over world time: the FadeIn routine works out a new alpha on each frame, and
 * showColor puts it on the object's image and tint.
 */
#include "player/PainFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Graphic.h"

void showColor(engine::Component& owner, const engine::Color& color) {
  if (auto* image = owner.gameObject().getComponent<engine::ui::Image>()) image->color = color;
  if (auto* tint = owner.gameObject().getComponent<engine::ScreenTint>()) tint->color = color;
}

engine::Routine PainFade::FadeIn(engine::Color startColor, float fadeLength) {
  color = startColor;
  showColor(*this, color);
  const double start = world().time().time();
  // Keeps the division below finite when fadeLength is zero or negative.
  const float length = std::max(1e-3f, fadeLength);
  for (;;) {
    const float done = static_cast<float>(world().time().time() - start) / length;
    if (done >= 1) break;
    // Scales the starting alpha, not the last one, so the frame rate doesn't matter: 0.8 halfway
    // through gives 0.4.
    color.a = startColor.a * (1 - done);
    showColor(*this, color);
    co_await engine::nextFrame();
  }
  // The loop ends without drawing, so the last alpha shown may still be above 0.
  color.a = 0;
  showColor(*this, color);
  gameObject().setActive(false);
}
