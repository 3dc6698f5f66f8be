#include "player/SmoothMouseLook.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

void SmoothMouseLook::updateSensitivity() {
  if (auto* store = world().service<engine::KeyValueStore>()) sensitivity = store->getFloat("Sensitivity", 0.5f) * 2.5f + 0.5f;
}
