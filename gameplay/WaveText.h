#pragma once
// The wave counter of the survival HUD: "Wave 2 - Remaining : 5", redrawn when either number
// changes. The wave sequencer writes the numbers.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

class WaveText : public engine::Component {
 public:
  /// The wave shown.
  int waveGui = 0;
  /// NPCs of the wave still to kill.
  int waveGui2 = 0;
  /// What the label shows now.
  int oldWave = -512, oldWave2 = -512;
  engine::Color textColor{1, 1, 1, 1};
  /// Its label; empty: the one on its object.
  engine::Ref<engine::ui::Label> label;

  void onCreate() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<WaveText>& t);
};
