// NavMeshSettings.cpp: which build settings Recast can work with.
#include "engine/nav/NavMeshSettings.h"

#include <cmath>

#include "engine/nav/NavChecks.h"

namespace engine {
namespace {

std::string outOfRange(const char* field, float value, float lo, float hi) {
  return std::string("navigation settings: ") + field + " " + nav::toText(value) +
         " is outside [" + nav::toText(lo) + ", " + nav::toText(hi) + "]";
}

}  // namespace

// Reports the first problem only. deserialize calls this as well, so settings read from a file
// obey the same limits. The checks across fields come after the loop and so see finite values
// within range: a cellHeight of 0.7 calls for an agentHeight of 2.1, so the default 1.8 is
// refused.
std::string describeSettingsProblem(const NavMeshSettings& s) {
  struct Limit {
    const char* field;
    float value, lo, hi;
  };
  const Limit limits[] = {
      {"agentRadius", s.agentRadius, 0.0f, 10.0f},
      {"agentHeight", s.agentHeight, 0.1f, 20.0f},
      {"agentClimb", s.agentClimb, 0.0f, 20.0f},
      {"agentMaxSlope", s.agentMaxSlope, 0.0f, 89.0f},
      {"cellSize", s.cellSize, 0.05f, 5.0f},
      {"cellHeight", s.cellHeight, 0.02f, 5.0f},
      {"maxEdgeLength", s.maxEdgeLength, 0.0f, 1000.0f},
      {"minRegionArea", s.minRegionArea, 0.0f, 1e4f},
  };
  for (const Limit& l : limits) {
    // Both limits are allowed values. isfinite is needed for NaN, which compares false with either
    // limit and would otherwise pass.
    if (!std::isfinite(l.value) || l.value < l.lo || l.value > l.hi)
      return outOfRange(l.field, l.value, l.lo, l.hi);
  }
  // Recast needs a few voxels of headroom to tell a floor from a ceiling.
  if (s.agentHeight < 3.0f * s.cellHeight)
    return "navigation settings: agentHeight " + nav::toText(s.agentHeight) +
           " is less than 3 cellHeights (" + nav::toText(s.cellHeight) + ")";
  // Equal values pass.
  if (s.agentClimb > s.agentHeight)
    return "navigation settings: agentClimb " + nav::toText(s.agentClimb) +
           " is more than agentHeight " + nav::toText(s.agentHeight);
  return {};
}

}  // namespace engine
