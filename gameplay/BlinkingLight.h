#pragma once
// A lamp that blinks while its object is shown: the bomb's lamp on the ground and, faster, once
// it is armed. The lamp is shown for the first half of each period.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class BlinkingLight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lamp;
  /// Seconds from one blink to the next.
  float interval = 0.5f;

  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<BlinkingLight>& t);

 private:
  float clock_ = 0;
};
