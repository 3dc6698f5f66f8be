// Tracer flight.
#include "engine/render/TracerPool.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

// Keeps streaks in flight as a start, a unit direction and a distance travelled: add appends them
// in age order, update advances and drops them, and segments turns them into drawable lines
// without changing them.
void TracerPool::add(const glm::vec3& from, const glm::vec3& to, const TracerSettings& settings) {
  const float distance = glm::length(to - from);
  if (!std::isfinite(distance) || distance < 1e-3f) return;
  // A firefight of many guns stays within a fixed cost: the oldest streak is nearly spent.
  if (tracers_.size() >= kMaxTracers) tracers_.erase(tracers_.begin());
  tracers_.push_back({from, (to - from) / distance, distance, 0.0f, settings});
}

void TracerPool::update(float dt) {
  // Written this way round so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  for (Tracer& t : tracers_) t.travelled += std::max(t.settings.speed, 1.0f) * dt;
  std::erase_if(tracers_, [](const Tracer& t) {
    return t.travelled - t.settings.length >= t.distance;
  });
}

void TracerPool::segments(std::vector<LineSegment>& out) const {
  for (const Tracer& t : tracers_) {
    const float head = std::min(t.travelled, t.distance);
    // With length 5, distance 3 and 6 travelled, the head rests at 3 and the tail is at 1.
    const float tail = std::clamp(t.travelled - t.settings.length, 0.0f, head);
    if (head - tail < 1e-3f) continue;
    glm::vec4 faded = t.settings.color;
    faded.a = 0.0f;
    out.push_back({t.from + t.direction * tail, t.from + t.direction * head, t.settings.width,
                   faded, t.settings.color, true});
  }
}

}  // namespace engine
