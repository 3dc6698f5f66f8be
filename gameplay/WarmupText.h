#pragma once
// The warm-up line of the survival HUD: "WAVE COMPLETE", then the countdown to the next wave,
// then "INCOMING WAVE"; redrawn when the countdown changes. The wave sequencer drives it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

class WarmupText : public engine::Component {
 public:
  /// Seconds to the next wave.
  float warmupGui = 0;
  /// The countdown the label shows now.
  float oldWarmup = -512;
  engine::Color textColor{1, 1, 1, 1};
  bool waveBegins = false;
  bool waveComplete = false;
  /// Its label; empty: the one on its object.
  engine::Ref<engine::ui::Label> label;

  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

  /// The colour of the text from now on, at once.
  void setColor(engine::Color c);

  static void reflect(engine::TypeBuilder<WarmupText>& t);
};
