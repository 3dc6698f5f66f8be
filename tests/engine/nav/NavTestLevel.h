#pragma once
// Small levels for the navigation tests: a square floor with boxes standing on it.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::test {

struct Box {
  glm::vec3 min, max;
  /// True when p lies inside the box's footprint, grown by margin.
  bool coversXZ(const glm::vec3& p, float margin = 0.0f) const {
    return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin &&
           p.z < max.z + margin;
  }
};

struct TestLevel {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;

  /// Two triangles a-b-c, a-c-d; corners given anticlockwise seen from below, as Recast
  /// takes a face as walkable (upward) when (b - a) x (c - a) points up.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  /// A flat floor from (-half, y, -half) to (half, y, half).
  void floor(float half, float y = 0.0f) {
    quad({-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half});
  }
  /// A closed box standing on the floor: its top and four walls.
  void box(const Box& b) {
    const glm::vec3 lo = b.min, hi = b.max;
    quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
    quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
    quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
    quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});
    quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
  }
};

/// The standard test level: a 40 m floor with one 4 x 3 x 6 m box in its middle.
inline const Box kObstacle{{-2.0f, 0.0f, -3.0f}, {2.0f, 3.0f, 3.0f}};

inline TestLevel floorWithBox() {
  TestLevel level;
  level.floor(20.0f);
  level.box(kObstacle);
  return level;
}

}  // namespace engine::test
