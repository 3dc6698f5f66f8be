#pragma once
// The fog of an environment as the shaders take it, shared by every pass that fogs.
#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

#include "engine/render/Environment.h"

namespace engine {

/// x, y: linear fog = clamp(depth × x + y); z: exponential density² for exp2; w: 1 when the
/// exponential curve is used. All zero for no fog.
inline glm::vec4 fogUniform(const Environment& e) {
  switch (e.fogMode) {
    case FogMode::None: return glm::vec4(0.0f);
    case FogMode::Linear: {
      const float span = std::max(e.fogEnd - e.fogStart, 1e-3f);
      return {1.0f / span, -e.fogStart / span, 0.0f, 0.0f};
    }
    case FogMode::Exponential:
      return {0.0f, 0.0f, e.fogDensity * e.fogDensity * 1.44269504f, 1.0f};
  }
  return glm::vec4(0.0f);
}

/// How much of the fog colour covers a point `depth` metres in front of the eye (0..1), as the
/// shaders compute it from fogUniform.
inline float fogFactor(const Environment& e, float depth) {
  const glm::vec4 f = fogUniform(e);
  if (f.w > 0.5f) return 1.0f - std::exp2(-f.z * depth * depth);
  return std::clamp(depth * f.x + f.y, 0.0f, 1.0f);
}

}  // namespace engine
