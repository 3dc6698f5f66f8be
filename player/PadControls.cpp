/*
 * Adds up a look value from the right stick and one from the gyroscope each frame, then writes the
 * sum over whatever look the control record holds. Both can act in the same frame, the stick for
 * the wide turn and the device for the fine one. wrote_ remembers whether the last frame had
 * input, which is what allows the single closing write of zero.
 */
#include "player/PadControls.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SmoothMouseLook.h"

void PadControls::onStart() {
  // References that are already set are kept; only empty ones are looked up on this object.
  if (!input) input = gameObject().getComponent<InputControl>();
  if (!look)
    if (const FPSPlayer* body = gameObject().getComponent<FPSPlayer>()) look = body->MouseLookComponent;
  updateSettings();
}

void PadControls::updateSettings() { gyroMode = controls::gyroMode(world().service<engine::KeyValueStore>()); }

void PadControls::onUpdate() {
  InputControl* r = input.get();
  const engine::Input* in = world().system<engine::Input>();
  if (!r || !in) return;
  const engine::GamepadState& pad = in->pad();
  const float dt = world().time().deltaTime();
  glm::vec2 lookValue{0.0f};
  bool active = false;

  const glm::vec2 stick{pad.axis(engine::PadAxis::RightX), pad.axis(engine::PadAxis::RightY)};
  const float tilt = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (pad.connected && tilt > stickRest) {
    // Measured from the rest, squared, so a small tilt aims finely and a full one turns fast.
    const float push = std::min(1.f, (tilt - stickRest) / (1.f - stickRest));
    // With a rest of 0.15, a tilt of 0.575 gives a push of 0.5 and so a quarter of the full turn.
    // Dividing by tilt leaves only the direction.
    lookValue += stick / tilt * (push * push * stickLook * dt * 60);
    active = true;
  }

  const FPSPlayer* body = r->gameObject().getComponent<FPSPlayer>();
  const bool aiming = body && body->zoomed;
  const bool gyroOn = gyroMode == GyroMode::Always || (gyroMode == GyroMode::WhileAiming && aiming);
  const glm::vec3 rate = pad.gyro;
  if (gyroOn && (std::abs(rate.x) > gyroRest || std::abs(rate.y) > gyroRest)) {
    // The view turns as far as the device did, whatever the look's sensitivity.
    const SmoothMouseLook* view = look.get();
    // A missing view or a sensitivity near zero counts as 1, so the division below stays finite.
    const float amt = view && view->sensitivityAmt > 1e-3f ? view->sensitivityAmt : 1.f;
    // At 1 radian per second over 0.02 s the device turns about 1.15 degrees; a sensitivity of 2
    // halves the value written.
    lookValue += glm::vec2(-rate.y, rate.x) * (glm::degrees(1.f) * dt * gyroScale / amt);
    active = true;
  }

  if (active || wrote_) {
    r->lookX = lookValue.x;
    r->lookY = lookValue.y;
  }
  wrote_ = active;
}

void PadControls::reflect(engine::TypeBuilder<PadControls>& t) {
  using P = PadControls;
  t.field("input", &P::input)
      .field("look", &P::look)
      .field("stickLook", &P::stickLook)
      .field("stickRest", &P::stickRest)
      .field("gyroScale", &P::gyroScale)
      .field("gyroRest", &P::gyroRest)
      .field("gyroMode", &P::gyroMode)
      .method("updateSettings", &P::updateSettings);
}
