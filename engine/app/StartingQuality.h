#pragma once
// The graphics quality a start begins with. The first start at a window times a few frames
// (QualityProbe) and keeps the level it chose in the store, so later starts do not probe again
// and start at once. A level the player picks in the settings is the game's to keep and apply;
// it wins over this one.
#include <functional>
#include <vector>

namespace engine {

class KeyValueStore;

/// The store key of the probe's choice.
inline constexpr const char* kProbedQualityKey = "ProbedQuality";

/// The kept choice of an earlier probe; else, with a `probe`, runs it once, keeps and returns
/// its choice; else low (0). A kept value that is no quality level is probed again.
int startingQuality(KeyValueStore& store, const std::function<std::vector<double>()>& probe);

}  // namespace engine
