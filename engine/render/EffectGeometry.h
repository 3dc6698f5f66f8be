#pragma once
// Turns particles, tracer lines and decals into camera-facing quads on the CPU, so each blend
// mode draws in one call. Pure math: testable without a window.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DecalPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TracerPool.h"

namespace engine {

/// How the effect shader shapes a quad.
enum class EffectShape { Dot = 0, BulletHole = 1, Streak = 2 };

struct EffectVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 shape{0.0f};  // x: EffectShape, y: hardness of the edge
};

class EffectGeometry {
 public:
  /// Starts a frame seen from this camera.
  void begin(const Camera& camera);
  void addParticles(const ParticleEmitter& emitter);
  void addLine(const LineSegment& line);
  void addDecals(const DecalPool& pool);
  /// Sorts the blended quads back to front. Call once after the last add.
  void finish();

  /// Four vertices a quad, corners in order (0, 1, 2, 3) around it.
  const std::vector<EffectVertex>& blended() const { return blended_; }
  const std::vector<EffectVertex>& additive() const { return additive_; }
  const std::vector<EffectVertex>& decals() const { return decals_; }
  std::size_t quadCount() const { return (blended_.size() + additive_.size() + decals_.size()) / 4; }

 private:
  void addQuad(std::vector<EffectVertex>& out, const glm::vec3& center, const glm::vec3& axisU,
               const glm::vec3& axisV, const glm::vec4& color, EffectShape shape, float hardness);

  glm::vec3 eye_{0.0f};
  glm::vec3 right_{1, 0, 0};
  glm::vec3 up_{0, 1, 0};
  glm::vec3 forward_{0, 0, 1};
  std::vector<EffectVertex> blended_;
  std::vector<EffectVertex> additive_;
  std::vector<EffectVertex> decals_;
  std::vector<EffectVertex> scratch_;
};

}  // namespace engine
