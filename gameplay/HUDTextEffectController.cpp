/*
 * Runs the pop-up on the frame loop: enabling it resets colour and height and starts a routine
 * that moves and fades the label until it switches its own object off, ready for the next
 * enabling.
 */
#include "gameplay/HUDTextEffectController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// The rise slows toward kTopY, so the pop-up hides at 140 instead of waiting for 150.
constexpr float kStartY = 50, kTopY = 150, kHideAtY = 140;
constexpr float kRisePerSecond = 1.6f;
constexpr float kTextFadePerSecond = 1.3f;
}  // namespace

void HUDTextEffectController::onEnable() {
  if (engine::AudioSource* s = sound.get()) s->Play();
  engine::ui::Label* label = checks_.need(*this, text, "text", "the head-shot pop-up");
  if (!label) return;
  col = label->color;
  col.a = 1;
  label->color = col;
  transform().setLocalPosition({0, kStartY, 0});
  startRoutine(rise());
}

engine::Routine HUDTextEffectController::rise() {
  while (true) {
    if (transform().localPosition().y >= kHideAtY) {
      gameObject().setActive(false);
      co_return;
    }
    const float dt = world().time().deltaTime();
    const glm::vec3 p = transform().localPosition();
    // Each frame covers a share of the way left: from 50, a 0.1 s frame takes 16% of 100 and lands
    // on 66. The min stops a long frame from overshooting.
    transform().setLocalPosition(glm::mix(p, glm::vec3(0, kTopY, 0), std::min(1.f, kRisePerSecond * dt)));
    col.a = std::max(0.f, col.a - kTextFadePerSecond * dt);
    if (engine::ui::Label* label = text.get()) label->color = col;
    co_await engine::nextFrame();
  }
}

void HUDTextEffectController::reflect(engine::TypeBuilder<HUDTextEffectController>& t) {
  t.field("text", &HUDTextEffectController::text)
      .field("col", &HUDTextEffectController::col)
      .field("sound", &HUDTextEffectController::sound);
}
