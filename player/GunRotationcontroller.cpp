/*
 * Scales the turn by frame time, so its pace is independent of frame rate.
 */
#include "player/GunRotationcontroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void GunRotationcontroller::onUpdate() {
  transform().rotate({0, rotationSpeed * world().time().deltaTime(), 0}, true);
}
