/*
 * Enabling a canvas or a world anchor registers it with the world's UiSystem; without that system
 * nothing happens.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldAnchor.h"

namespace engine::ui {

void Canvas::onEnable() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->addCanvas(*this);
}

void WorldAnchor::onEnable() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->addWorldAnchor(*this);
}

}  // namespace engine::ui
