/*
 * Feeds one finger's tap into the UI input queue as two separate events, with down_ keeping press
 * and lift paired.
 */
#include "player/ScreenTap.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

bool ScreenTap::press(engine::World& world, engine::GameObject& control) {
  auto* ui = world.system<engine::ui::UiSystem>();
  const auto rect = ui ? ui->rectOf(control) : std::nullopt;
  if (down_ || !rect) return false;
  ui->input().queueTouch(finger_, engine::TouchAction::Down, rect->center());
  down_ = true;
  return true;
}

void ScreenTap::lift(engine::World& world) {
  if (!down_) return;
  // Without a UI system nothing is queued, but down_ still clears.
  if (auto* ui = world.system<engine::ui::UiSystem>()) ui->input().queueTouch(finger_, engine::TouchAction::Up);
  down_ = false;
}
