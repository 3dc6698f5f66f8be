// The starting quality.
#include "engine/app/StartingQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/QualityProbe.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

int startingQuality(KeyValueStore& store, const std::function<std::vector<double>()>& probe) {
  if (store.hasKey(kProbedQualityKey)) {
    const std::optional<int> kept = store.readInt(kProbedQualityKey);
    // An empty result counts the same as a number out of range: a stored 3 gets the warning and
    // goes on to the probe.
    if (kept && *kept >= 0 && *kept <= 2) return *kept;
    logWarning(std::string("the stored ") + kProbedQualityKey + " is no quality level 0..2; measuring again");
  }
  // Returning before setInt leaves the key as it was, so a later start that does bring a probe
  // still measures.
  if (!probe) return 0;
  const std::vector<double> times = probe();
  const int level = qualityForProbeFrameTimes(times);
  // Once this key holds 0..2, the next start returns early and skips the probe.
  store.setInt(kProbedQualityKey, level);
  store.save();
  logInfo("graphics quality " + std::to_string(level) + " chosen at the first start: probe frames took " +
          std::to_string(probeMedianMs(times)) + " ms (median of " + std::to_string(times.size()) + ")");
  return level;
}

}  // namespace engine
