// Sky drawing.
#include "engine/render/SkyPass.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

bool SkyPass::init(const GlFunctions& gl) {
  gl_ = &gl;
  program_ = buildProgram(gl, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
  emptyArray_ = GlObject(gl, GlObject::Kind::VertexArray);
  if (!program_.isValid()) return false;
  const GLuint p = program_.id();
  inverseViewProjection_ = gl.GetUniformLocation(p, "u_inverseViewProjection");
  eye_ = gl.GetUniformLocation(p, "u_eye");
  top_ = gl.GetUniformLocation(p, "u_top");
  horizon_ = gl.GetUniformLocation(p, "u_horizon");
  bottom_ = gl.GetUniformLocation(p, "u_bottom");
  toSun_ = gl.GetUniformLocation(p, "u_toSun");
  sunColor_ = gl.GetUniformLocation(p, "u_sunColor");
  return true;
}

void SkyPass::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const Environment& e) {
  const GlFunctions& gl = *gl_;
  gl.UseProgram(program_.id());
  const glm::mat4 inverse = glm::inverse(viewProjection);
  gl.UniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  gl.Uniform3f(eye_, eye.x, eye.y, eye.z);
  gl.Uniform3f(top_, e.skyTop.r, e.skyTop.g, e.skyTop.b);
  gl.Uniform3f(horizon_, e.skyHorizon.r, e.skyHorizon.g, e.skyHorizon.b);
  gl.Uniform3f(bottom_, e.skyBottom.r, e.skyBottom.g, e.skyBottom.b);
  const glm::vec3 toSun = glm::length(e.sunDirection) > 1e-6f ? -glm::normalize(e.sunDirection)
                                                             : glm::vec3(0, 1, 0);
  gl.Uniform3f(toSun_, toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(sunColor_, e.sunColor.r, e.sunColor.g, e.sunColor.b);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.BindVertexArray(emptyArray_.id());
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.Enable(GL_CULL_FACE);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LESS);
}

}  // namespace engine
