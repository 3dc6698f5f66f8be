/*
 * Switches the lamp from a clock that wraps every period and restarts, lit, on each enable.
 */
#include "gameplay/BlinkingLight.h"

#include <cmath>

#include "engine/core/World.h"

void BlinkingLight::onEnable() {
  clock_ = 0;
  if (engine::GameObject* o = lamp.get()) o->setActive(true);
}

void BlinkingLight::onUpdate() {
  engine::GameObject* o = lamp.get();
  // The negated test also refuses NaN, which fmod would leave in clock_.
  if (!o || !(interval > 0) || !std::isfinite(interval)) return;
  clock_ = std::fmod(clock_ + world().time().deltaTime(), interval);
  o->setActive(clock_ < interval / 2);
}

void BlinkingLight::reflect(engine::TypeBuilder<BlinkingLight>& t) {
  t.field("lamp", &BlinkingLight::lamp).field("interval", &BlinkingLight::interval);
}
