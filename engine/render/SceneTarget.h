#pragma once
// Where the 3D view is drawn: straight into the window, or into a smaller offscreen buffer
// (quality's resolution scale) that is then stretched onto the window, leaving the UI sharp.
#include <glm/vec2.hpp>

#include "engine/render/GlObject.h"

namespace engine {

class SceneTarget {
 public:
  void init(const GlFunctions& gl) { gl_ = &gl; }
  /// Binds the target for a window of `screen` pixels at `scale`; returns the 3D view size.
  glm::ivec2 bind(const glm::ivec2& screen, float scale);
  /// Copies a scaled view onto the window and binds the window again.
  void present(const glm::ivec2& screen);

 private:
  const GlFunctions* gl_ = nullptr;
  GlObject framebuffer_;
  GlObject color_;
  GlObject depth_;
  glm::ivec2 size_{0};
  bool offscreen_ = false;
};

}  // namespace engine
