#pragma once
// The head-shot pop-up: shown by the game controller, it plays its sound and rises from y 50 while
// it fades, then hides itself. Showing it again while it rises changes nothing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class HUDTextEffectController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> text;
  engine::Color col;
  /// May be absent.
  engine::Ref<engine::AudioSource> sound;

  void onEnable() override;

  static void reflect(engine::TypeBuilder<HUDTextEffectController>& t);

 private:
  engine::Routine rise();
  SceneChecks checks_;
};
