#include "gameplay/Progress.h"

#include <optional>

#include "engine/store/KeyValueStore.h"
#include "gameplay/Globals.h"

void raiseLevelsCleared(engine::KeyValueStore& store) {
  // A value that cannot be read is left as it is (the store logs it): raising it from zero would
  // lose the player's real progress.
  const std::optional<int> cleared = store.readInt("LevelsCleared", 0);
  if (cleared && *cleared < Globals::currentLevelNumber) store.setInt("LevelsCleared", Globals::currentLevelNumber);
}
