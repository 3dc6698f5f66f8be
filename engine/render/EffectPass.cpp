// Effect drawing: decals with a depth offset, blended quads back to front, additive glows last.
#include "engine/render/EffectPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Fog.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

std::vector<std::uint32_t> quadIndices(std::size_t quads) {
  std::vector<std::uint32_t> indices;
  indices.reserve(quads * 6);
  for (std::uint32_t q = 0; q < quads; ++q) {
    const std::uint32_t b = q * 4;
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  return indices;
}

// Keeps a pointer to the function table, so the table must outlive this pass. A false return
// leaves no usable program, and draw() must not be called with quads then.
bool EffectPass::init(const GlFunctions& gl) {
  gl_ = &gl;
  program_ = buildProgram(gl, "effects", shaders::kEffectVertex, shaders::kEffectFragment);
  if (!program_.isValid()) return false;
  viewProjection_ = gl.GetUniformLocation(program_.id(), "u_viewProjection");
  eye_ = gl.GetUniformLocation(program_.id(), "u_eye");
  viewForward_ = gl.GetUniformLocation(program_.id(), "u_viewForward");
  fog_ = gl.GetUniformLocation(program_.id(), "u_fog");
  fogColor_ = gl.GetUniformLocation(program_.id(), "u_fogColor");
  additive_ = gl.GetUniformLocation(program_.id(), "u_additive");
  // Each row gives attribute location, float count and offset. They have to follow EffectVertex
  // and the vertex shader's inputs together.
  VertexArray layout = VertexArray::make(gl, static_cast<GLsizei>(sizeof(EffectVertex)), {
      {0, 3, offsetof(EffectVertex, position)},
      {1, 2, offsetof(EffectVertex, uv)},
      {2, 4, offsetof(EffectVertex, color)},
      {3, 2, offsetof(EffectVertex, shape)}});
  vertexArray_ = std::move(layout.array);
  vertices_ = std::move(layout.vertices);
  indices_ = std::move(layout.indices);
  return true;
}

void EffectPass::draw(const EffectGeometry& g, const glm::mat4& viewProjection,
                      const glm::vec3& eye, const glm::vec3& viewForward, const Environment& e,
                      FrameStats& stats) {
  // Leaves the GL state untouched when there is nothing to draw.
  if (g.quadCount() == 0) return;
  const GlFunctions& gl = *gl_;
  gl.UseProgram(program_.id());
  gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl.Uniform3f(eye_, eye.x, eye.y, eye.z);
  gl.Uniform3f(viewForward_, viewForward.x, viewForward.y, viewForward.z);
  const glm::vec4 fog = fogUniform(e);
  gl.Uniform4f(fog_, fog.x, fog.y, fog.z, fog.w);
  gl.Uniform3f(fogColor_, e.fogColor.r, e.fogColor.g, e.fogColor.b);
  gl.BindVertexArray(vertexArray_.id());
  // The three batches share one index buffer, since the pattern is the same for any quads; it only
  // has to cover the largest.
  const std::size_t most = std::max({g.decals().size(), g.blended().size(), g.additive().size()}) / 4;
  if (most > indexQuads_) {
    // At least doubles, so slow growth does not upload every frame: going from 100 quads to 101
    // makes room for 200.
    indexQuads_ = std::max(most, indexQuads_ * 2);
    const auto indices = quadIndices(indexQuads_);
    // The element buffer binding belongs to the vertex array, so this upload relies on the array
    // bound above.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_DYNAMIC_DRAW);
  }
  // Lines and stretched particles wind in opposite directions, so culling would drop one of the
  // two.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // Effects are still depth tested but write no depth, so translucent quads cannot hide those
  // drawn after them.
  gl.DepthMask(GL_FALSE);
  gl.Uniform1f(additive_, 0.0f);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the marks toward the viewer in depth, on top of their lift off the
  // surface.
  gl.PolygonOffset(-1.0f, -2.0f);
  drawQuads(g.decals(), stats);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  drawQuads(g.blended(), stats);
  gl.Uniform1f(additive_, 1.0f);
  // Source alpha no longer weighs the colour here, and the destination is kept whole, so
  // overlapping glows only brighten.
  gl.BlendFunc(GL_ONE, GL_ONE);
  drawQuads(g.additive(), stats);
  // Puts back the state changed above; with depth writes left off, even a later depth clear would
  // do nothing.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Enable(GL_CULL_FACE);
  stats.effectQuads += static_cast<int>(g.quadCount());
}

void EffectPass::drawQuads(const std::vector<EffectVertex>& vertices, FrameStats& stats) {
  if (vertices.empty()) return;
  const GlFunctions& gl = *gl_;
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  // Replaces the whole store, so one buffer can serve all three batches; draws already issued keep
  // the data they were given.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                vertices.data(), GL_STREAM_DRAW);
  // Four vertices become six indices: 8 vertices draw 12.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
}

}  // namespace engine
