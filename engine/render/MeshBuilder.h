#pragma once
// Merges many transformed primitives into one mesh per material, so a level draws in a few calls.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>

#include "engine/render/MeshData.h"

namespace engine {

/// How merged vertices get their texture coordinates.
enum class UvMapping {
  Mesh,   // keep the primitive's own 0..1 UVs (times uvScale)
  World,  // project world position onto the face's main plane: textures keep one size per metre
};

struct MeshPartOptions {
  glm::u8vec4 color{255, 255, 255, 255};  // multiplies the material colour
  UvMapping uvMapping = UvMapping::Mesh;
  float uvScale = 1.0f;  // with World mapping: texture repeats per metre
};

/// Collects parts under a group key (typically a material's index) and hands back one mesh per
/// key. Mirroring transforms keep the winding right; indices are 32-bit, so a group may exceed
/// 65,535 vertices.
class MeshBuilder {
 public:
  /// Appends `part` under `key`, moved into place by `transform` (translation, rotation and
  /// scale, also non-uniform). A part whose transform is not finite is skipped and reported.
  void add(std::uint32_t key, const MeshData& part, const glm::mat4& transform,
           const MeshPartOptions& options = {});

  bool empty() const { return groups_.empty(); }
  std::size_t groupCount() const { return groups_.size(); }
  /// The mesh collected under key, or nullptr.
  const MeshData* find(std::uint32_t key) const;
  /// Every group in key order; the builder is empty afterwards.
  std::map<std::uint32_t, MeshData> take();

 private:
  std::map<std::uint32_t, MeshData> groups_;
};

}  // namespace engine
