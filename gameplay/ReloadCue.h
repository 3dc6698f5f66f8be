#pragma once
// The HUD's RELOADING cue: `cue` is shown exactly while the player's gun is being reloaded, so
// an empty magazine never looks like a jammed fire button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class Ironsights;

class ReloadCue : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cue;

  void onUpdate() override;

  static void reflect(engine::TypeBuilder<ReloadCue>& t) { t.field("cue", &ReloadCue::cue); }

 private:
  engine::Ref<Ironsights> sights_;
};
