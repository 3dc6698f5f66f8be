// Mesh bounds and checks.
#include "engine/render/MeshData.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

// Measures a mesh and checks its structure without changing it. The radius is half the box
// diagonal: a 2 by 2 by 1 box gives 1.5.
float MeshBounds::radius() const { return glm::length(max - min) * 0.5f; }

MeshBounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies far from it.
  MeshBounds b{vertices.front().position, vertices.front().position};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

std::string MeshData::validate() const {
  if (indices.size() % 3 != 0) {
    return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return "index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) +
             " of " + std::to_string(vertices.size());
    }
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const float len = glm::length(vertices[i].normal);
    // NaN compares false with everything, so the length test alone would let it pass.
    if (!std::isfinite(len) || std::abs(len - 1.0f) > 1e-3f) {
      return "vertex " + std::to_string(i) + " has a normal of length " + std::to_string(len);
    }
  }
  return {};
}

}  // namespace engine
