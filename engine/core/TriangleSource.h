#pragma once
// Something that can hand out its surface as world-space triangles (a box or mesh collider,
// level geometry). Navigation builds its mesh from these without knowing where they come from.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class TriangleSource {
 public:
  virtual ~TriangleSource() = default;
  /// Appends world-space vertices and the indices of their triangles (offsets into vertices).
  virtual void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const = 0;
};

}  // namespace engine
