#include "engine/app/StoreAutosave.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

StoreAutosave::StoreAutosave(World& world, KeyValueStore& store, double interval)
    : world_(world), store_(store), interval_(interval) {}

void StoreAutosave::lateFrame() {
  // Real time: a paused game (time scale 0) still saves what the pause menu changed.
  if (store_.hasUnsavedChanges() && world_.time().unscaledTime() - lastSave_ >= interval_) save();
}

void StoreAutosave::sceneUnloading() {
  if (store_.hasUnsavedChanges()) save();
}

void StoreAutosave::save() {
  store_.save();
  lastSave_ = world_.time().unscaledTime();
}

}  // namespace engine
