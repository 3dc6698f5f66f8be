#pragma once
// Tracers: bright streaks that fly from the muzzle to the hit point and fade.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

/// A world-space line drawn as a ribbon that faces the camera; colour (and so alpha) blends
/// from one end to the other.
struct LineSegment {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float width = 0.05f;
  glm::vec4 colorFrom{1.0f};
  glm::vec4 colorTo{1.0f};
  bool additive = true;
};

struct TracerSettings {
  float speed = 250.0f;  // metres per second
  float length = 5.0f;   // streak length
  float width = 0.035f;
  glm::vec4 color{1.0f, 0.85f, 0.5f, 0.9f};
};

class TracerPool {
 public:
  /// At most this many streaks fly at once; a new one beyond it replaces the oldest.
  static constexpr std::size_t kMaxTracers = 48;
  /// Starts a tracer (a zero-length or non-finite one is refused).
  void add(const glm::vec3& from, const glm::vec3& to, const TracerSettings& settings = {});
  /// Moves every streak on; a streak is gone once its tail reaches the hit point.
  void update(float dt);
  /// Appends the visible streaks: tail transparent, head at full colour.
  void segments(std::vector<LineSegment>& out) const;
  std::size_t size() const { return tracers_.size(); }
  void clear() { tracers_.clear(); }

 private:
  struct Tracer {
    glm::vec3 from;
    glm::vec3 direction;
    float distance;
    float travelled;
    TracerSettings settings;
  };
  std::vector<Tracer> tracers_;
};

}  // namespace engine
