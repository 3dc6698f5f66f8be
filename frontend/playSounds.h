#pragma once
// Plays a sound each time its object is shown, when sound is on ("Sound" is 1).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class playSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void onEnable() override;

  static void reflect(engine::TypeBuilder<playSounds>& t) { t.field("audioSource", &playSounds::audioSource); }
};
