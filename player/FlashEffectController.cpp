/*
 * Fades the alpha of the Graphic on its own object with two routines that start together, so the
 * hold time counts from the start of the flash and not from its peak. Enabling the component
 * begins a cycle. Flash either restarts a visible one in place or activates the object and its
 * parent.
 */
#include "player/FlashEffectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "player/AccessSettings.h"

void FlashEffectController::onEnable() { restart(); }

void FlashEffectController::restart() {
  stopAllRoutines();
  setAlpha(0);
  startRoutine(rise());
  startRoutine(fall());
}

float FlashEffectController::alpha() const {
  const auto* g = gameObject().getComponent<engine::ui::Graphic>();
  return g ? g->alpha() : 0;
}

void FlashEffectController::setAlpha(float a) {
  if (auto* g = gameObject().getComponent<engine::ui::Graphic>()) g->setAlpha(std::clamp(a, 0.0f, 1.0f));
}

engine::Routine FlashEffectController::rise() {
  // Copied once, so a later change of peakAlpha leaves a running rise alone.
  const float peak = std::clamp(peakAlpha, 0.0f, 1.0f);
  while (alpha() < peak) {
    setAlpha(std::min(peak, alpha() + riseSpeed * world().time().deltaTime()));
    co_await engine::nextFrame();
  }
}

engine::Routine FlashEffectController::fall() {
  co_await engine::wait(holdTime);
  // setAlpha clamps at 0, which ends the loop. From alpha 1 with fallSpeed 2 the fade takes 0.5 s,
  // so after a holdTime of 0.7 the white lasts about 1.2 s.
  while (alpha() > 0) {
    setAlpha(alpha() - fallSpeed * world().time().deltaTime());
    co_await engine::nextFrame();
  }
  engine::GameObject* shown = gameObject().parent();
  (shown ? *shown : gameObject()).setActive(false);
}

void FlashEffectController::Flash(float strength) {
  peakAlpha = std::clamp(strength, 0.0f, 1.0f) * accessibility::flashScale(world().service<engine::KeyValueStore>());
  if (peakAlpha <= 0) return;
  engine::GameObject* shown = gameObject().parent();
  if (gameObject().activeInHierarchy()) {
    restart();
    return;
  }
  gameObject().setActive(true);
  if (shown) shown->setActive(true);
}

void FlashEffectController::reflect(engine::TypeBuilder<FlashEffectController>& t) {
  t.field("peakAlpha", &FlashEffectController::peakAlpha)
      .field("riseSpeed", &FlashEffectController::riseSpeed)
      .field("holdTime", &FlashEffectController::holdTime)
      .field("fallSpeed", &FlashEffectController::fallSpeed)
      .method("Flash", &FlashEffectController::Flash)
      .method("alpha", &FlashEffectController::alpha);
}
