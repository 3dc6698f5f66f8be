// Sky drawing.
#include "engine/render/SkyPass.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

// Compiles two variants of the sky shader, without and with clouds, and draws one of them as a
// single triangle behind the scene. init builds both into programs_, and draw picks one by its
// flag, uploads the camera and environment values, and changes depth, blend and cull state around
// the draw call. It belongs after the opaque geometry, whose depth hides the covered sky.
bool SkyPass::build(const GlFunctions& gl, bool clouds, Program& out) {
  const std::string defines = std::string("#define CLOUDS ") + (clouds ? "1" : "0") + "\n";
  out.program = buildProgram(gl, clouds ? "sky with clouds" : "sky", withDefines(shaders::kSkyVertex, defines).c_str(),
                             withDefines(shaders::kSkyFragment, defines).c_str());
  if (!out.program.isValid()) return false;
  const GLuint p = out.program.id();
  // A uniform the variant lacks yields -1, which GL ignores on upload.
  auto at = [&](const char* name) { return gl.GetUniformLocation(p, name); };
  out.inverseViewProjection = at("u_inverseViewProjection");
  out.eye = at("u_eye");
  out.top = at("u_top");
  out.horizon = at("u_horizon");
  out.bottom = at("u_bottom");
  out.toSun = at("u_toSun");
  out.sunColor = at("u_sunColor");
  out.cloudColor = at("u_cloudColor");
  out.cloudCover = at("u_cloudCover");
  out.cloudOffset = at("u_cloudOffset");
  return true;
}

bool SkyPass::init(const GlFunctions& gl) {
  gl_ = &gl;
  emptyArray_ = GlObject(gl, GlObject::Kind::VertexArray);
  // The second variant is built only if the first succeeds.
  return build(gl, false, programs_[0]) && build(gl, true, programs_[1]);
}

void SkyPass::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const Environment& e, bool clouds) {
  const GlFunctions& gl = *gl_;
  const Program& p = programs_[clouds ? 1 : 0];
  gl.UseProgram(p.program.id());
  const glm::mat4 inverse = glm::inverse(viewProjection);
  gl.UniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  gl.Uniform3f(p.eye, eye.x, eye.y, eye.z);
  gl.Uniform3f(p.top, e.skyTop.r, e.skyTop.g, e.skyTop.b);
  gl.Uniform3f(p.horizon, e.skyHorizon.r, e.skyHorizon.g, e.skyHorizon.b);
  gl.Uniform3f(p.bottom, e.skyBottom.r, e.skyBottom.g, e.skyBottom.b);
  // sunDirection is the way the light travels, so it is negated; a zero vector puts the sun
  // straight overhead.
  const glm::vec3 toSun = glm::length(e.sunDirection) > 1e-6f ? -glm::normalize(e.sunDirection)
                                                             : glm::vec3(0, 1, 0);
  gl.Uniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(p.sunColor, e.sunColor.r, e.sunColor.g, e.sunColor.b);
  if (clouds) {
    gl.Uniform3f(p.cloudColor, e.cloudColor.r, e.cloudColor.g, e.cloudColor.b);
    gl.Uniform2f(p.cloudCover, std::clamp(e.cloudCover, 0.0f, 1.0f), 0.35f);
    // The layer moves with the eye a little, as a far-off layer would.
    gl.Uniform2f(p.cloudOffset, eye.x * 0.002f, eye.z * 0.002f);
  }
  // Sky on the far plane has depth 1, equal to a buffer cleared to 1, so GL_LESS would reject it.
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.BindVertexArray(emptyArray_.id());
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  // Culling, depth writes and GL_LESS are put back, but blending stays off and the program and
  // vertex array stay bound.
  gl.Enable(GL_CULL_FACE);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LESS);
}

}  // namespace engine
