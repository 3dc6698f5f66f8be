/*
 * Raises a black image's alpha from 0 to 1 in a routine begun at each enabling; at 0.75 per second
 * that takes about 1.33 seconds.
 */
#include "gameplay/Fade_InController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr float kFadePerSecond = 0.75f;
}  // namespace

void Fade_InController::onEnable() {
  engine::logInfo("Fading in");
  startRoutine(fade());
}

engine::Routine Fade_InController::fade() {
  color_ = {0, 0, 0, 0};
  while (true) {
    if (auto* image = gameObject().getComponent<engine::ui::Image>()) image->color = color_;
    // Tested after the image is written, so full black is shown before the routine ends.
    if (color_.a >= 1) co_return;
    co_await engine::nextFrame();
    color_.a = std::min(1.f, color_.a + kFadePerSecond * world().time().deltaTime());
  }
}
