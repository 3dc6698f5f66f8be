// Scaled scene buffer and its way onto the window.
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

// Passing nullptr allocates storage without filling it. There is only level 0, so the minifying
// filter must not be a mipmap one, or the texture would be incomplete. The function leaves the new
// texture bound.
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

// Must succeed before bind() or present() is called. Only the pointer to gl is kept, so the
// function table has to outlive this object. Slot 0 holds the plain stretch and slot 1 the FXAA
// variant, the order present() indexes by.
bool SceneTarget::init(const GlFunctions& gl) {
  gl_ = &gl;
  // present() draws without vertex buffers, as the shader makes its corners from gl_VertexID, but
  // a vertex array is still bound for the draw.
  emptyArray_ = GlObject(gl, GlObject::Kind::VertexArray);
  for (int fxaa = 0; fxaa < 2; ++fxaa) {
    const std::string defines = std::string("#define FXAA ") + (fxaa ? "1" : "0") + "\n";
    Program& p = programs_[static_cast<std::size_t>(fxaa)];
    p.program = buildProgram(gl, fxaa ? "fxaa" : "stretch", withDefines(shaders::kPostVertex, defines).c_str(),
                             withDefines(shaders::kPostFragment, defines).c_str());
    if (!p.program.isValid()) return false;
    p.scene = gl.GetUniformLocation(p.program.id(), "u_scene");
    p.screenToUv = gl.GetUniformLocation(p.program.id(), "u_screenToUv");
    p.texel = gl.GetUniformLocation(p.program.id(), "u_texel");
  }
  return true;
}

glm::ivec2 SceneTarget::bind(const glm::ivec2& screen, float scale, bool fxaa) {
  const GlFunctions& gl = *gl_;
  // A NaN or infinite scale counts as full size; others are held to 0.25..1.
  scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  fxaa_ = fxaa;
  // From 0.999 up the extra pass is skipped, and with it FXAA, whatever the flag says.
  offscreen_ = scale < 0.999f;
  if (!offscreen_) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return screen;
  }
  // A 1920x1080 window at 0.5 gives 960x540. The lower bound of 1 keeps a zero-sized window from
  // asking for an empty texture.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  // The buffers are kept between frames and rebuilt only when the size changes or no valid
  // framebuffer exists.
  if (size != size_ || !framebuffer_.isValid()) {
    framebuffer_ = GlObject(gl, GlObject::Kind::Framebuffer);
    color_ = makeTexture(gl, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    depth_ = makeTexture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      logWarning("renderer: the offscreen scene buffer is incomplete; drawing into the window");
      // Dropping the handle makes the next scaled bind() try again, and clearing offscreen_ makes
      // present() skip its pass.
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
  // Done before the early return so that both paths end with the window bound.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!offscreen_) return;
  // A drawn triangle rather than a framebuffer blit: the software rasterizer's scaled blit
  // costs more than drawing the whole scene smaller saves.
  const Program& p = programs_[fxaa_ ? 1 : 0];
  gl.Viewport(0, 0, screen.x, screen.y);
  // The triangle must cover every pixel whatever state the scene left. Culling and depth testing
  // are switched back on below; blending stays off.
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.UseProgram(p.program.id());
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, color_.id());
  gl.Uniform1i(p.scene, 0);
  gl.Uniform2f(p.screenToUv, 1.0f / static_cast<float>(screen.x), 1.0f / static_cast<float>(screen.y));
  gl.Uniform2f(p.texel, 1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y));
  gl.BindVertexArray(emptyArray_.id());
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.Enable(GL_CULL_FACE);
  gl.Enable(GL_DEPTH_TEST);
}

}  // namespace engine
