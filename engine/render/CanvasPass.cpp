// Canvas drawing.
#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/EffectPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

// Must succeed before draw is used. The function table is kept by pointer, so it has to outlive
// this pass.
bool CanvasPass::init(const GlFunctions& gl) {
  gl_ = &gl;
  program_ = buildProgram(gl, "canvas", shaders::kCanvasVertex, shaders::kCanvasFragment);
  if (!program_.isValid()) return false;
  screen_ = gl.GetUniformLocation(program_.id(), "u_screen");
  sprite_ = gl.GetUniformLocation(program_.id(), "u_sprite");
  font_ = gl.GetUniformLocation(program_.id(), "u_font");
  boldFont_ = gl.GetUniformLocation(program_.id(), "u_fontBold");
  // Each entry is attribute location, float count and byte offset; it has to follow CanvasVertex
  // and the shader's inputs when either changes.
  VertexArray layout = VertexArray::make(gl, static_cast<GLsizei>(sizeof(CanvasVertex)), {
      {0, 2, offsetof(CanvasVertex, position)},
      {1, 2, offsetof(CanvasVertex, uv)},
      {2, 4, offsetof(CanvasVertex, color)},
      {3, 2, offsetof(CanvasVertex, local)},
      {4, 4, offsetof(CanvasVertex, rect)},
      {5, 4, offsetof(CanvasVertex, params)},
      {6, 4, offsetof(CanvasVertex, color2)}});
  vertexArray_ = std::move(layout.array);
  vertices_ = std::move(layout.vertices);
  indices_ = std::move(layout.indices);
  return true;
}

// Sets up what all runs of the batch share; drawRun then changes only the scissor and the sprite
// texture.
void CanvasPass::begin(const CanvasBatch& batch, const glm::ivec2& screen, GLuint font, GLuint boldFont) {
  const GlFunctions& gl = *gl_;
  gl.UseProgram(program_.id());
  gl.Uniform2f(screen_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  gl.Uniform1i(sprite_, 0);
  gl.Uniform1i(font_, 1);
  gl.Uniform1i(boldFont_, 2);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, font);
  gl.ActiveTexture(GL_TEXTURE2);
  gl.BindTexture(GL_TEXTURE_2D, boldFont);
  // Unit 0 is left active so that drawRun's BindTexture reaches the sprite sampler and not a
  // font's.
  gl.ActiveTexture(GL_TEXTURE0);
  // The element buffer binding belongs to the vertex array, so this must come before the index
  // upload.
  gl.BindVertexArray(vertexArray_.id());
  // The index pattern does not depend on the batch, so it is uploaded only when more quads are
  // needed. Growing at least twofold keeps that rare: from 100, a batch of 120 makes room for 200.
  if (batch.quadCount() > indexQuads_) {
    indexQuads_ = std::max(batch.quadCount(), indexQuads_ * 2);
    const auto indices = quadIndices(indexQuads_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                  indices.data(), GL_DYNAMIC_DRAW);
  }
  // Unlike the element buffer, the array buffer binding is not part of the vertex array and needs
  // its own bind.
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(CanvasVertex)),
                batch.vertices().data(), GL_STREAM_DRAW);
  // Without the depth test, drawing order alone decides what is on top.
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CanvasPass::drawRun(const CanvasRun& run, GLuint texture, FrameStats& stats) {
  const GlFunctions& gl = *gl_;
  // Set or cleared for each run, or one run's clip would carry over to the next.
  if (run.clipped) {
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(run.clip.x, run.clip.y, run.clip.z, run.clip.w);
  } else {
    gl.Disable(GL_SCISSOR_TEST);
  }
  gl.BindTexture(GL_TEXTURE_2D, texture);
  // Six indices per quad, and the offset is in bytes: firstQuad 10 starts at index 60, byte 240.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                  reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  stats.canvasQuads += static_cast<int>(run.quadCount);
}

// Turns back the switches set by begin and drawRun. A scissor left on would also limit later
// clears; the blend function, program and textures stay as they are.
void CanvasPass::end() {
  const GlFunctions& gl = *gl_;
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
  gl.Enable(GL_DEPTH_TEST);
  gl.Enable(GL_CULL_FACE);
}

}  // namespace engine
