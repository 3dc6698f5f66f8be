/*
 * Shows the wave number and the remaining count in a label, rewriting the text only when one of
 * them differs from what was last drawn.
 */
#include "gameplay/WaveText.h"

#include <string>

#include "engine/core/GameObject.h"

void WaveText::onCreate() {
  if (!label) label = gameObject().getComponent<engine::ui::Label>();
}

void WaveText::onUpdate() {
  if (waveGui == oldWave && waveGui2 == oldWave2) return;
  engine::ui::Label* l = label.get();
  // oldWave stays untouched here, so drawing is tried again at the next update until a label
  // exists.
  if (!l) return;
  l->setText("Wave " + std::to_string(waveGui) + " - Remaining : " + std::to_string(waveGui2));
  l->color = textColor;
  oldWave = waveGui;
  oldWave2 = waveGui2;
}

void WaveText::reflect(engine::TypeBuilder<WaveText>& t) {
  t.field("waveGui", &WaveText::waveGui)
      .field("waveGui2", &WaveText::waveGui2)
      .field("oldWave", &WaveText::oldWave)
      .field("oldWave2", &WaveText::oldWave2)
      .field("textColor", &WaveText::textColor)
      .field("label", &WaveText::label);
}
