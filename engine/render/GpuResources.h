#pragma once
// Meshes and textures once they live on the GPU.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/render/GlObject.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

namespace engine {

struct TextureOptions {
  bool repeat = true;   // wrap (surfaces) or clamp (sprites)
  bool mipmaps = true;  // for textures seen at a distance
  bool smooth = true;   // linear filtering, or nearest for crisp pixel patterns
};

struct GpuTexture {
  GlObject texture;
  int width = 0;
  int height = 0;
};

/// A mesh's vertex array (with its instance attributes wired to `instanceBuffer`), buffers and
/// bounds for culling.
struct GpuMesh {
  GlObject vertexArray;
  GlObject vertices;
  GlObject indices;
  std::uint32_t indexCount = 0;
  glm::vec3 boundsCenter{0.0f};
  float boundsRadius = 0.0f;
};

/// Per-instance data of a mesh draw, as the mesh shaders read it.
struct InstanceData {
  float model[16];
  float tint[4];
  float flash[4];
  float rim[4];
};

GpuTexture uploadTexture(const GlFunctions& gl, const Image& image, const TextureOptions& options);
/// Uploads a mesh; its vertex array also reads per-instance attributes from `instanceBuffer`
/// (offsets are set per draw, as OpenGL ES 3.0 has no base instance).
GpuMesh uploadMesh(const GlFunctions& gl, const MeshData& mesh, GLuint instanceBuffer);
/// Points a mesh's instance attributes at the first instance of a run.
void bindInstances(const GlFunctions& gl, GLuint instanceBuffer, std::size_t firstInstance);

}  // namespace engine
