#include "gameplay/Progress.h"

#include "engine/store/KeyValueStore.h"
#include "gameplay/Globals.h"

void raiseLevelsCleared(engine::KeyValueStore& store) {
  if (store.getInt("LevelsCleared", 0) < Globals::currentLevelNumber)
    store.setInt("LevelsCleared", Globals::currentLevelNumber);
}
