#pragma once
// Triangle meshes in memory, before they go to the GPU.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

/// One mesh vertex. The colour multiplies the material colour (white leaves it as it is), so
/// merged level geometry can vary its shades without more materials.
struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
};

/// Axis-aligned box and the sphere around it.
struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  float radius() const;
};

/// Indexed triangles. Winding: for every triangle (a, b, c) the cross product (b-a)×(c-a) points
/// out of the surface, along the vertex normals; the renderer maps that onto OpenGL's front
/// faces for our left-handed world.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
  MeshBounds bounds() const;
  /// Empty when the mesh is sound; otherwise what is wrong (index out of range, index count not
  /// a multiple of 3, a normal that is not unit length).
  std::string validate() const;
};

}  // namespace engine
