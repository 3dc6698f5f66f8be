#pragma once
// The sky gradient with a sun glow and, where the quality allows, a cloud layer, drawn where
// no geometry is.
#include <array>
#include <glm/mat4x4.hpp>

#include "engine/render/Environment.h"
#include "engine/render/GlObject.h"

namespace engine {

class SkyPass {
 public:
  bool init(const GlFunctions& gl);
  /// Draws on the far plane with the depth test on, so only pixels nothing covered are shaded.
  void draw(const glm::mat4& viewProjection, const glm::vec3& eye, const Environment& environment,
            bool clouds);

 private:
  struct Program {
    GlObject program;
    GLint inverseViewProjection = -1, eye = -1, top = -1, horizon = -1, bottom = -1, toSun = -1,
          sunColor = -1, cloudColor = -1, cloudCover = -1, cloudOffset = -1;
  };
  static bool build(const GlFunctions& gl, bool clouds, Program& out);

  const GlFunctions* gl_ = nullptr;
  std::array<Program, 2> programs_;  // without and with clouds
  GlObject emptyArray_;  // core profiles draw nothing without a vertex array bound
};

}  // namespace engine
