#pragma once
// Drawing runs of mesh instances: lit (with shadows and fog) or depth only (the shadow map).
#include <array>
#include <glm/mat4x4.hpp>

#include "engine/render/Environment.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"

namespace engine {

struct FrameStats;

/// Consecutive instances of one mesh with one material.
struct MeshBatch {
  const GpuMesh* mesh = nullptr;
  const Material* material = nullptr;
  GLuint texture = 0;  // 0: untextured
  std::uint32_t firstInstance = 0;
  std::uint32_t count = 0;
};

/// The frame-wide values of the lit shader.
struct SceneLighting {
  const Environment* environment = nullptr;
  glm::vec3 eye{0.0f};
  glm::vec3 viewForward{0.0f, 0.0f, 1.0f};
  glm::mat4 shadowMatrix{1.0f};  // world to shadow-map texture coordinates
  GLuint shadowTexture = 0;
  int shadowTaps = 0;            // 0: no shadows; 1..3 taps a side
  float shadowTexel = 0.0f;
  float shadowDistance = 0.0f;
  float normalOffset = 0.0f;
};

class MeshPass {
 public:
  bool init(const GlFunctions& gl);
  void beginLit(const glm::mat4& viewProjection, const SceneLighting& lighting);
  void drawLit(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats);
  void beginDepth(const glm::mat4& lightViewProjection);
  void drawDepth(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats);

 private:
  struct LitProgram {
    GlObject program;
    GLint viewProjection, eye, viewForward, uvScale, shadowMatrix, normalOffset, shadowMap,
        shadowTexel, shadowFade, texture, color, emission, toSun, sunColor, ambientScaleBias,
        skyAmbient, groundAmbient, fog, fogColor;
    unsigned frame = 0;  // the beginLit whose values it holds
  };
  static constexpr int kVariants = 16;  // shadow taps 0..3 × textured × exponential fog

  LitProgram* variant(int shadowTaps, bool textured, bool exponentialFog);
  void uploadFrame(LitProgram& p);
  void draw(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats);

  const GlFunctions* gl_ = nullptr;
  std::array<LitProgram, kVariants> lit_{};
  std::array<bool, kVariants> failed_{};
  GlObject depth_;
  GLint depthViewProjection_ = -1;
  glm::mat4 viewProjection_{1.0f};
  SceneLighting lighting_;
  LitProgram* current_ = nullptr;
  unsigned frame_ = 0;
};

}  // namespace engine
