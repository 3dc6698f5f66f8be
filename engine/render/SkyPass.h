#pragma once
// The sky gradient with a sun glow, drawn where no geometry is.
#include <glm/mat4x4.hpp>

#include "engine/render/Environment.h"
#include "engine/render/GlObject.h"

namespace engine {

class SkyPass {
 public:
  bool init(const GlFunctions& gl);
  /// Draws on the far plane with the depth test on, so only pixels nothing covered are shaded.
  void draw(const glm::mat4& viewProjection, const glm::vec3& eye, const Environment& environment);

 private:
  const GlFunctions* gl_ = nullptr;
  GlObject program_;
  GlObject emptyArray_;  // core profiles draw nothing without a vertex array bound
  GLint inverseViewProjection_ = -1, eye_ = -1, top_ = -1, horizon_ = -1, bottom_ = -1,
        toSun_ = -1, sunColor_ = -1;
};

}  // namespace engine
