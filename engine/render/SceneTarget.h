#pragma once
// Where the 3D view is drawn: straight into the window, or into a smaller offscreen buffer
// (quality's resolution scale, leaving the UI sharp) that a last pass draws onto the window,
// stretched and, with FXAA, smoothed.
#include <array>
#include <glm/vec2.hpp>

#include "engine/render/GlObject.h"

namespace engine {

class SceneTarget {
 public:
  /// Builds the passes' programs; false (logged) when they do not build.
  bool init(const GlFunctions& gl);
  /// Binds the target for a window of `screen` pixels at `scale`; returns the 3D view size.
  /// `fxaa` smooths the stretch of a scaled view.
  glm::ivec2 bind(const glm::ivec2& screen, float scale, bool fxaa);
  /// Draws an offscreen view onto the window and binds the window again.
  void present(const glm::ivec2& screen);

 private:
  struct Program {
    GlObject program;
    GLint scene = -1, screenToUv = -1, texel = -1;
  };

  const GlFunctions* gl_ = nullptr;
  std::array<Program, 2> programs_;  // plain stretch, FXAA
  GlObject emptyArray_;
  GlObject framebuffer_;
  GlObject color_;
  GlObject depth_;
  glm::ivec2 size_{0};
  bool offscreen_ = false;
  bool fxaa_ = false;
};

}  // namespace engine
