// Mesh runs. The lit program comes in variants, each built the first time it is needed.
#include "engine/render/MeshPass.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Fog.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

// Draws instanced batches in two modes that share draw(). For lit runs, beginLit() stores the
// frame's values and drawLit() picks a program variant, uploads those values the first time the
// variant is used in that run, then sets the material's state. For depth runs, beginDepth() binds
// a single program for the drawDepth() calls that follow. init() must succeed first, and the GL
// function table must outlive the pass because only its address is kept.
bool MeshPass::init(const GlFunctions& gl) {
  gl_ = &gl;
  depth_ = buildProgram(gl, "depth", shaders::kDepthVertex, shaders::kDepthFragment);
  if (!depth_.isValid()) return false;
  depthViewProjection_ = gl.GetUniformLocation(depth_.id(), "u_viewProjection");
  // The variants a frame without shadows needs prove that the sources build.
  return variant(0, false, false) != nullptr && variant(0, true, false) != nullptr;
}

// Returns the program for a combination of switches, building it on first use. The switches pack
// into a slot number: 2 taps, textured, exponential fog gives (2 * 2 + 1) * 2 + 1 = 11. A failed
// build is remembered, so later draws get nullptr at once instead of compiling again.
MeshPass::LitProgram* MeshPass::variant(int shadowTaps, bool textured, bool exponentialFog) {
  // The clamp keeps the slot within the 16 entries of lit_ and failed_.
  const int taps = std::clamp(shadowTaps, 0, 3);
  const int index = (taps * 2 + (textured ? 1 : 0)) * 2 + (exponentialFog ? 1 : 0);
  LitProgram& p = lit_[static_cast<std::size_t>(index)];
  if (p.program.isValid()) return &p;
  if (failed_[static_cast<std::size_t>(index)]) return nullptr;
  const GlFunctions& gl = *gl_;
  const std::string defines = "#define SHADOW_TAPS " + std::to_string(taps) + "\n#define TEXTURED " +
                              (textured ? "1" : "0") + "\n#define FOG_EXP " +
                              (exponentialFog ? "1" : "0") + "\n";
  const std::string vs = withDefines(shaders::kMeshVertex, defines);
  const std::string fs = withDefines(shaders::kMeshFragment, defines);
  p.program = buildProgram(gl, "mesh", vs.c_str(), fs.c_str());
  if (!p.program.isValid()) {
    failed_[static_cast<std::size_t>(index)] = true;
    return nullptr;
  }
  const GLuint id = p.program.id();
  // GL answers -1 for a uniform the variant does not use and ignores uploads to -1, so the upload
  // code needs no case per variant.
  auto at = [&](const char* name) { return gl.GetUniformLocation(id, name); };
  p.viewProjection = at("u_viewProjection");
  p.eye = at("u_eye");
  p.viewForward = at("u_viewForward");
  p.uvScale = at("u_uvScale");
  p.shadowMatrix = at("u_shadowMatrix");
  p.normalOffset = at("u_shadowNormalOffset");
  p.shadowMap = at("u_shadowMap");
  p.shadowTexel = at("u_shadowTexel");
  p.shadowFade = at("u_shadowFade");
  p.texture = at("u_texture");
  p.color = at("u_color");
  p.emission = at("u_emission");
  p.ambientScaleBias = at("u_ambientScaleBias");
  p.toSun = at("u_toSun");
  p.sunColor = at("u_sunColor");
  p.skyAmbient = at("u_skyAmbient");
  p.groundAmbient = at("u_groundAmbient");
  p.fog = at("u_fog");
  p.fogColor = at("u_fogColor");
  // beginLit() counts up from 1, so 0 marks a new program as not yet holding any frame's values.
  p.frame = 0;
  return &p;
}

// Uploads no uniforms itself; raising frame_ makes each variant's stored values stale. The
// lighting is copied, but its environment is only a pointer and must stay alive until the last
// drawLit() of the run.
void MeshPass::beginLit(const glm::mat4& viewProjection, const SceneLighting& lighting) {
  viewProjection_ = viewProjection;
  lighting_ = lighting;
  // Forces the next drawLit() to bind its program, as a depth run may have bound another since.
  current_ = nullptr;
  ++frame_;
  gl_->ActiveTexture(GL_TEXTURE1);
  gl_->BindTexture(GL_TEXTURE_2D, lighting.shadowTexture);
  // Back to unit 0, so that the textures drawLit() binds do not replace the shadow map on unit 1.
  gl_->ActiveTexture(GL_TEXTURE0);
}

// Needs p to be the bound program, because glUniform calls write to whichever program is current.
void MeshPass::uploadFrame(LitProgram& p) {
  const GlFunctions& gl = *gl_;
  const SceneLighting& l = lighting_;
  const Environment& e = *l.environment;
  gl.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  gl.Uniform3f(p.eye, l.eye.x, l.eye.y, l.eye.z);
  gl.Uniform3f(p.viewForward, l.viewForward.x, l.viewForward.y, l.viewForward.z);
  gl.UniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
  gl.Uniform1f(p.normalOffset, l.normalOffset);
  gl.Uniform1i(p.shadowMap, 1);
  gl.Uniform1f(p.shadowTexel, l.shadowTexel);
  // Shadows fade out over the last fifth of their distance.
  const float span = std::max(l.shadowDistance * 0.2f, 1e-3f);
  // A scale and bias for a linear ramp: at distance 50 the span is 10, giving 0.1 and -4, so the
  // ramp is 0 at 40 and 1 at 50.
  gl.Uniform2f(p.shadowFade, 1.0f / span, -(l.shadowDistance - span) / span);
  gl.Uniform1i(p.texture, 0);
  // Normalising a zero vector would give NaN, so a missing direction counts as straight down. The
  // minus turns the light's travel direction into the direction towards the sun.
  const glm::vec3 toSun = -glm::normalize(glm::length(e.sunDirection) > 1e-6f ? e.sunDirection
                                                                              : glm::vec3(0, -1, 0));
  gl.Uniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(p.skyAmbient, e.skyAmbient.r, e.skyAmbient.g, e.skyAmbient.b);
  gl.Uniform3f(p.groundAmbient, e.groundAmbient.r, e.groundAmbient.g, e.groundAmbient.b);
  const glm::vec4 fog = fogUniform(e);
  gl.Uniform4f(p.fog, fog.x, fog.y, fog.z, fog.w);
  // The shader fogs in linear light; encoded again, a fully fogged pixel is the fog colour.
  const glm::vec3 fogColor = srgbToLinear(e.fogColor);
  gl.Uniform3f(p.fogColor, fogColor.r, fogColor.g, fogColor.b);
  p.frame = frame_;
}

void MeshPass::drawLit(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats) {
  const GlFunctions& gl = *gl_;
  LitProgram* p = variant(lighting_.shadowTaps, batch.texture != 0,
                          lighting_.environment->fogMode == FogMode::Exponential);
  if (p == nullptr) return;  // reported when it failed to build
  if (p != current_) {
    gl.UseProgram(p->program.id());
    // Uniforms stay with their program, so switching back to a variant already used in this run
    // uploads nothing.
    if (p->frame != frame_) uploadFrame(*p);
    current_ = p;
  }
  const Material& m = *batch.material;
  const glm::vec4 color = srgbToLinear(m.color);
  const glm::vec3 emission = srgbToLinear(m.emission);
  gl.Uniform4f(p->color, color.r, color.g, color.b, color.a);
  gl.Uniform3f(p->emission, emission.r, emission.g, emission.b);
  const glm::vec3 sun = m.lit ? lighting_.environment->sunColor : glm::vec3(0.0f);
  gl.Uniform3f(p->sunColor, sun.r, sun.g, sun.b);
  // Unlit materials get no sun and trade the ambient light for a constant 1, which leaves their
  // own colour.
  gl.Uniform2f(p->ambientScaleBias, m.lit ? 1.0f : 0.0f, m.lit ? 0.0f : 1.0f);
  gl.Uniform2f(p->uvScale, m.uvScale.x, m.uvScale.y);
  if (batch.texture != 0) gl.BindTexture(GL_TEXTURE_2D, batch.texture);
  // Every case sets both blending and depth writes, since the state of the previous batch is still
  // in force.
  switch (m.blend) {
    case BlendMode::Opaque:
      gl.Disable(GL_BLEND);
      gl.DepthMask(GL_TRUE);
      break;
    case BlendMode::Alpha:
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Without depth writes, a transparent surface cannot hide something drawn after it that lies
      // behind it.
      gl.DepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      gl.Enable(GL_BLEND);
      // The destination keeps its full weight, so additive batches give the same sum in any order
      // among themselves.
      gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
      gl.DepthMask(GL_FALSE);
      break;
  }
  if (m.doubleSided) gl.Disable(GL_CULL_FACE);
  draw(batch, instanceBuffer, stats);
  // Culling is expected to be on between batches, so it is switched back on here.
  if (m.doubleSided) gl.Enable(GL_CULL_FACE);
}

void MeshPass::beginDepth(const glm::mat4& lightViewProjection) {
  current_ = nullptr;
  gl_->UseProgram(depth_.id());
  gl_->UniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

// Reads neither the batch's material nor its texture; the program bound by beginDepth() does the
// work.
void MeshPass::drawDepth(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats) {
  draw(batch, instanceBuffer, stats);
}

void MeshPass::draw(const MeshBatch& batch, GLuint instanceBuffer, FrameStats& stats) {
  const GlFunctions& gl = *gl_;
  gl.BindVertexArray(batch.mesh->vertexArray.id());
  // Must follow the vertex array bind, because GL records attribute pointers in the bound array.
  // The draw call below has no first-instance argument, so the offset goes in here.
  bindInstances(gl, instanceBuffer, batch.firstInstance);
  gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indexCount),
                           GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(batch.count);
  // Widened before multiplying: 36 indices and 10 instances count as 12 * 10 = 120 triangles.
  stats.triangles += static_cast<std::size_t>(batch.mesh->indexCount / 3) * batch.count;
}

}  // namespace engine
