/*
 * Watches the player's hit points and drives a heartbeat and a screen tint from them. onUpdate()
 * first schedules beats, then shapes the tint from the time since the last one, so sound and
 * swelling stay in step.
 */
#include "player/LowHealthWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "player/FPSPlayer.h"

void LowHealthWarning::onStart() {
  if (!player) player = world().findObjectOfType<FPSPlayer>();
  paint(0);
}

void LowHealthWarning::onUpdate() {
  const FPSPlayer* body = player.get();
  const double now = world().time().time();
  const bool low = body && !body->isDead() && body->hitPoints < threshold;
  if (low && !warning) nextBeat_ = now;  // the first beat comes at once
  warning = low;
  if (low && now >= nextBeat_) {
    if (auto* source = gameObject().getComponent<engine::AudioSource>(); source && !heartbeat.empty())
      source->PlayOneShot(heartbeat, 1);
    // Counts beats even when there is no sound to play.
    ++beats;
    lastBeat_ = now;
    // With a threshold of 30 and 15 points left this is 0.5, so the next beat follows after 0.8 s.
    const float left = std::clamp(body->hitPoints / std::max(1.f, threshold), 0.f, 1.f);
    nextBeat_ = now + fastBeat + (slowBeat - fastBeat) * left;
  }
  // The vignette swells on each beat and eases back; it fades in and out over a moment.
  const float swell = static_cast<float>(std::exp(-(now - lastBeat_) * 5));
  const float target = low ? restAlpha + (beatAlpha - restAlpha) * swell : 0.f;
  const float dt = world().time().deltaTime();
  // Eases at a rate independent of frame length, and holds still while time is stopped.
  alpha_ += (target - alpha_) * (dt > 0 ? 1 - std::exp(-dt * 10) : 0.f);
  // The easing alone would approach zero without reaching it.
  if (!low && alpha_ < 0.005f) alpha_ = 0;
  paint(alpha_);
}

void LowHealthWarning::paint(float alpha) {
  if (auto* image = gameObject().getComponent<engine::ui::Image>()) image->color = {color.r, color.g, color.b, alpha};
}

void LowHealthWarning::reflect(engine::TypeBuilder<LowHealthWarning>& t) {
  t.field("player", &LowHealthWarning::player)
      .field("threshold", &LowHealthWarning::threshold)
      .field("color", &LowHealthWarning::color)
      .field("restAlpha", &LowHealthWarning::restAlpha)
      .field("beatAlpha", &LowHealthWarning::beatAlpha)
      .field("slowBeat", &LowHealthWarning::slowBeat)
      .field("fastBeat", &LowHealthWarning::fastBeat)
      .field("heartbeat", &LowHealthWarning::heartbeat)
      .field("warning", &LowHealthWarning::warning)
      .field("beats", &LowHealthWarning::beats);
}
