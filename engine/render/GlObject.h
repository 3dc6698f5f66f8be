#pragma once
// Owning handles for OpenGL objects (buffers, vertex arrays, textures, framebuffers, programs,
// shaders).
#include <cstddef>
#include <initializer_list>

#include "engine/render/GlFunctions.h"

namespace engine {

/// One OpenGL object name that is deleted when the handle dies. Move-only; an empty handle
/// holds name 0. The function table must outlive the handle (the Window owns both).
class GlObject {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Program, Shader };

  GlObject() = default;
  /// Makes a new object of the kind. A shader needs its stage, so make it with
  /// glCreateShader and hand the name to the adopting constructor.
  GlObject(const GlFunctions& gl, Kind kind);
  /// Takes ownership of an existing name.
  GlObject(const GlFunctions& gl, Kind kind, GLuint id);
  ~GlObject();

  GlObject(GlObject&& other) noexcept;
  GlObject& operator=(GlObject&& other) noexcept;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return id_; }
  bool isValid() const { return id_ != 0; }

 private:
  void reset();

  const GlFunctions* gl_ = nullptr;
  Kind kind_ = Kind::Buffer;
  GLuint id_ = 0;
};

/// One float attribute of an interleaved vertex: its location, component count and byte offset.
struct FloatAttribute {
  GLuint index;
  GLint size;
  std::size_t offset;
};

/// A vertex array with its vertex and index buffers, the float attributes laid out over
/// vertices of the given stride; the array is left unbound.
struct VertexArray {
  GlObject array, vertices, indices;
  static VertexArray make(const GlFunctions& gl, GLsizei stride, std::initializer_list<FloatAttribute> attributes);
};

}  // namespace engine
