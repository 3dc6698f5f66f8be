// Scaled scene buffer.
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

GlObject makeTexture(const GlFunctions& gl, GLint format, GLenum layout, GLenum type, const glm::ivec2& size) {
  GlObject t(gl, GlObject::Kind::Texture);
  gl.BindTexture(GL_TEXTURE_2D, t.id());
  gl.TexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, layout, type, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

glm::ivec2 SceneTarget::bind(const glm::ivec2& screen, float scale) {
  const GlFunctions& gl = *gl_;
  scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  offscreen_ = scale < 0.999f;
  if (!offscreen_) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return screen;
  }
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  if (size != size_ || !framebuffer_.isValid()) {
    framebuffer_ = GlObject(gl, GlObject::Kind::Framebuffer);
    color_ = makeTexture(gl, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    depth_ = makeTexture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      logWarning("renderer: the scaled scene buffer is incomplete; drawing at full resolution");
      framebuffer_ = GlObject();
      offscreen_ = false;
      gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
      return screen;
    }
    size_ = size;
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  return size_;
}

void SceneTarget::present(const glm::ivec2& screen) {
  const GlFunctions& gl = *gl_;
  if (offscreen_) {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
