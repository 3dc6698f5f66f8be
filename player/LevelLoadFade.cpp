/*
 * Runs one routine that lowers a tint's alpha evenly over fadeLength seconds of game time.
 */
#include "player/LevelLoadFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/PainFade.h"

void LevelLoadFade::onStart() { startRoutine(FadeFromBlack()); }

engine::Routine LevelLoadFade::FadeFromBlack() {
  // Fades from the alpha set beforehand: 0.8 is 0.4 halfway through.
  const float startAlpha = color.a;
  const double start = world().time().time();
  // Keeps the division defined for a zero length.
  const float length = std::max(1e-3f, fadeLength);
  for (;;) {
    const float done = static_cast<float>(world().time().time() - start) / length;
    if (done >= 1) break;
    color.a = startAlpha * (1 - done);
    showColor(*this, color);
    co_await engine::nextFrame();
  }
  color.a = 0;
  showColor(*this, color);
  gameObject().setActive(false);
}
