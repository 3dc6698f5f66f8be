// Mesh merging.
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Bakes many parts into one growing mesh per key. Each add() appends a transformed copy of the
// part's vertices to the key's group and shifts its indices to match, so earlier parts stay valid.
// World UVs are taken after the transform, from the final position and normal. Groups gather in
// the map until take() hands them over.
bool isFinite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

// Drops the axis the normal leans on most; ties go to y, then x. The sign of u follows the facing:
// a wall facing +x gets (z, y), one facing -x gets (-z, y), so neither shows its texture mirrored.
glm::vec2 worldUv(const glm::vec3& p, const glm::vec3& n) {
  const glm::vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {n.x > 0.0f ? p.z : -p.z, p.y};
  return {n.z > 0.0f ? -p.x : p.x, p.y};
}

}  // namespace

void MeshBuilder::add(std::uint32_t key, const MeshData& part, const glm::mat4& transform,
                      const MeshPartOptions& options) {
  const glm::mat3 linear(transform);
  const float det = glm::determinant(linear);
  // Tested before groups_[key], so a rejected part leaves no empty group behind. A uniform scale
  // of 0.00005 has determinant 1.25e-13 and is skipped like a zero scale.
  if (!isFinite(transform) || std::abs(det) < 1e-12f) {
    logWarning("mesh builder: skipped a part with a degenerate or non-finite transform");
    return;
  }
  // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  MeshData& group = groups_[key];
  const auto base = static_cast<std::uint32_t>(group.vertices.size());
  group.vertices.reserve(group.vertices.size() + part.vertices.size());
  for (const Vertex& v : part.vertices) {
    Vertex out = v;
    out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    out.normal = glm::normalize(normalMatrix * v.normal);
    out.uv = (options.uvMapping == UvMapping::World ? worldUv(out.position, out.normal) : v.uv) *
             options.uvScale;
    // Adding 0.5 rounds instead of truncating: 255 times 128 gives 128.
    out.color = glm::u8vec4((glm::vec4(v.color) * glm::vec4(options.color)) / 255.0f + 0.5f);
    group.vertices.push_back(out);
  }
  // A mirroring transform turns the triangles inside out; swap two corners to undo it.
  const bool mirrored = det < 0.0f;
  group.indices.reserve(group.indices.size() + part.indices.size());
  std::size_t skipped = 0;
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    // Checked before base is added, since a bad index could otherwise land on another part's
    // vertex.
    if (a >= part.vertices.size() || b >= part.vertices.size() || c >= part.vertices.size()) {
      ++skipped;
      continue;
    }
    group.indices.push_back(base + a);
    group.indices.push_back(base + (mirrored ? c : b));
    group.indices.push_back(base + (mirrored ? b : c));
  }
  if (skipped > 0) {
    logWarning("mesh builder: skipped " + std::to_string(skipped) +
               " triangles whose indices are out of range");
  }
}

const MeshData* MeshBuilder::find(std::uint32_t key) const {
  const auto it = groups_.find(key);
  return it == groups_.end() ? nullptr : &it->second;
}

std::map<std::uint32_t, MeshData> MeshBuilder::take() { return std::exchange(groups_, {}); }

}  // namespace engine
