#pragma once
// Uploads and draws the effect quads (decals, blended and additive particles, tracers).
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/EffectGeometry.h"
#include "engine/render/Environment.h"
#include "engine/render/GlObject.h"

namespace engine {

struct FrameStats;

class EffectPass {
 public:
  bool init(const GlFunctions& gl);
  void draw(const EffectGeometry& geometry, const glm::mat4& viewProjection, const glm::vec3& eye,
            const glm::vec3& viewForward, const Environment& environment, FrameStats& stats);

 private:
  void drawQuads(const std::vector<EffectVertex>& vertices, FrameStats& stats);

  const GlFunctions* gl_ = nullptr;
  GlObject program_;
  GlObject vertexArray_;
  GlObject vertices_;
  GlObject indices_;
  std::size_t indexQuads_ = 0;
  GLint viewProjection_ = -1, eye_ = -1, viewForward_ = -1, fog_ = -1, fogColor_ = -1, additive_ = -1;
};

/// Index buffer contents for `quads` quads of four corners each (0 1 2, 0 2 3).
std::vector<std::uint32_t> quadIndices(std::size_t quads);

}  // namespace engine
