// GPU uploads.
#include "engine/render/GpuResources.h"

#include <cstddef>

#include "engine/render/Shaders.h"

namespace engine {
namespace {

// With a buffer bound, OpenGL reads the pointer argument as a byte offset into it.
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// An empty image returns a texture with name 0 and size 0 by 0, without calling OpenGL. Otherwise
// the new texture is left bound.
GpuTexture uploadTexture(const GlFunctions& gl, const Image& image, const TextureOptions& options) {
  GpuTexture t;
  if (image.empty()) return t;
  t.texture = GlObject(gl, GlObject::Kind::Texture);
  t.width = image.width;
  t.height = image.height;
  gl.BindTexture(GL_TEXTURE_2D, t.texture.id());
  // Rows are tightly packed, while OpenGL by default expects each to start on a multiple of four
  // bytes: a grey image 5 wide would be read as if its rows took 8.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool grey = image.channels == 1;
  gl.TexImage2D(GL_TEXTURE_2D, 0, grey ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                grey ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
  // Only minification can use mipmaps, so the two filters part here. Without mipmaps it must be a
  // plain filter, as OpenGL's default expects the smaller levels and the texture would be
  // incomplete.
  GLint min = mag;
  if (options.mipmaps) {
    // Builds the smaller levels from level 0, so the pixels must already be uploaded.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    min = options.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  }
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  return t;
}

GpuMesh uploadMesh(const GlFunctions& gl, const MeshData& mesh, GLuint instanceBuffer) {
  namespace a = shaders::attrib;
  GpuMesh m;
  m.vertexArray = GlObject(gl, GlObject::Kind::VertexArray);
  m.vertices = GlObject(gl, GlObject::Kind::Buffer);
  m.indices = GlObject(gl, GlObject::Kind::Buffer);
  m.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  const MeshBounds b = mesh.bounds();
  m.boundsCenter = b.center();
  m.boundsRadius = b.radius();

  gl.BindVertexArray(m.vertexArray.id());
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                mesh.vertices.data(), GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl.EnableVertexAttribArray(a::kPosition);
  gl.VertexAttribPointer(a::kPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
  gl.EnableVertexAttribArray(a::kNormal);
  gl.VertexAttribPointer(a::kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
  gl.EnableVertexAttribArray(a::kUv);
  gl.VertexAttribPointer(a::kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
  gl.EnableVertexAttribArray(a::kColor);
  // Colour is four bytes, normalised so that 255 reaches the shader as 1.0.
  gl.VertexAttribPointer(a::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, color)));
  // A divisor of 1 steps these attributes once per instance instead of per vertex. The loop needs
  // the locations from kModel0 to kRim to be consecutive.
  for (unsigned i = a::kModel0; i <= a::kRim; ++i) {
    gl.EnableVertexAttribArray(i);
    gl.VertexAttribDivisor(i, 1);
  }
  // Needs the vertex array still bound. Rebinding GL_ARRAY_BUFFER in there does no harm, since the
  // vertex attributes have already captured their buffer.
  bindInstances(gl, instanceBuffer, 0);
  gl.BindVertexArray(0);
  return m;
}

// Changes whichever vertex array is bound, so bind the mesh's own first.
void bindInstances(const GlFunctions& gl, GLuint instanceBuffer, std::size_t firstInstance) {
  namespace a = shaders::attrib;
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // An instance is 28 floats, 112 bytes, so a run starting at instance 3 begins at byte 336.
  const std::size_t base = firstInstance * sizeof(InstanceData);
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A matrix attribute takes four locations, one per column, 16 bytes apart.
  for (unsigned c = 0; c < 4; ++c) {
    gl.VertexAttribPointer(a::kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                           offset(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
  }
  gl.VertexAttribPointer(a::kTint, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(InstanceData, tint)));
  gl.VertexAttribPointer(a::kFlash, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(InstanceData, flash)));
  gl.VertexAttribPointer(a::kRim, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(InstanceData, rim)));
}

}  // namespace engine
