/*
 * Writes a warm-up countdown or a wave message into a label, and only when warmupGui differs from
 * the value last written. The wave flags are read at that moment, so flipping one alone does not
 * redraw the text.
 */
#include "gameplay/WarmupText.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

void WarmupText::onCreate() {
  if (!label) label = gameObject().getComponent<engine::ui::Label>();
}

// Forces a rewrite on the next update, provided warmupGui is not itself -512.
void WarmupText::onEnable() { oldWarmup = -512; }

void WarmupText::onUpdate() {
  if (warmupGui == oldWarmup) return;
  engine::ui::Label* l = label.get();
  if (!l) return;
  if (waveComplete) {
    l->setText("WAVE COMPLETE");
  } else if (waveBegins) {
    l->setText("INCOMING WAVE");
  } else {
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    l->setText("Warmup Time : " + std::to_string(static_cast<long>(std::nearbyint(warmupGui))));
  }
  l->color = textColor;
  // Stored only after a write, so a missing label is tried again next update.
  oldWarmup = warmupGui;
}

void WarmupText::setColor(engine::Color c) {
  textColor = c;
  if (engine::ui::Label* l = label.get()) l->color = c;
}

void WarmupText::reflect(engine::TypeBuilder<WarmupText>& t) {
  t.field("warmupGui", &WarmupText::warmupGui)
      .field("oldWarmup", &WarmupText::oldWarmup)
      .field("textColor", &WarmupText::textColor)
      .field("waveBegins", &WarmupText::waveBegins)
      .field("waveComplete", &WarmupText::waveComplete)
      .field("label", &WarmupText::label);
}
