#pragma once
// The white-out of the player's screen, on the full-screen white image: each time the image is
// shown its alpha rises to peakAlpha at 100 per second, and from 0.7 s on it falls at 2 per second;
// at 0 the image's parent (the white-out that was shown) hides again.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

class FlashEffectController : public engine::Component {
 public:
  /// How white it gets (0..1); a flashbang sets it from how squarely the player faced it.
  float peakAlpha = 1;
  float riseSpeed = 100;
  float holdTime = 0.7f;
  float fallSpeed = 2;

  void onEnable() override;

  /// Shows the white-out at the given strength (restarting it if it is showing); 0 or less
  /// only sets the strength of the next one.
  void Flash(float strength);
  float alpha() const;

  static void reflect(engine::TypeBuilder<FlashEffectController>& t);

 private:
  void restart();
  engine::Routine rise();
  engine::Routine fall();
  void setAlpha(float a);
};
