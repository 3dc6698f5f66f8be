// Creation and deletion of OpenGL object names.
#include "engine/render/GlObject.h"

#include <utility>

namespace engine {

GlObject::GlObject(const GlFunctions& gl, Kind kind) : gl_(&gl), kind_(kind) {
  switch (kind) {
    case Kind::Buffer: gl.GenBuffers(1, &id_); break;
    case Kind::VertexArray: gl.GenVertexArrays(1, &id_); break;
    case Kind::Texture: gl.GenTextures(1, &id_); break;
    case Kind::Framebuffer: gl.GenFramebuffers(1, &id_); break;
    case Kind::Program: id_ = gl.CreateProgram(); break;
    case Kind::Shader: break;  // stays empty: see the header
  }
}

// A name of 0 gives an empty handle, which reset() ignores.
GlObject::GlObject(const GlFunctions& gl, Kind kind, GLuint id) : gl_(&gl), kind_(kind), id_(id) {}

GlObject::~GlObject() { reset(); }

// The source is left with name 0, so its destructor deletes nothing and the object has one owner.
GlObject::GlObject(GlObject&& other) noexcept
    : gl_(other.gl_), kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
  // Without this check a self-move would delete the object it is meant to keep.
  if (this != &other) {
    // Must come before the assignments: the old name has to be deleted with its own function table
    // and kind.
    reset();
    gl_ = other.gl_;
    kind_ = other.kind_;
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void GlObject::reset() {
  // A default-made handle has no function table, and a moved-from one has no name.
  if (id_ == 0 || gl_ == nullptr) return;
  switch (kind_) {
    case Kind::Buffer: gl_->DeleteBuffers(1, &id_); break;
    case Kind::VertexArray: gl_->DeleteVertexArrays(1, &id_); break;
    case Kind::Texture: gl_->DeleteTextures(1, &id_); break;
    case Kind::Framebuffer: gl_->DeleteFramebuffers(1, &id_); break;
    case Kind::Program: gl_->DeleteProgram(id_); break;
    case Kind::Shader: gl_->DeleteShader(id_); break;
  }
  id_ = 0;
}

// Only wires up the layout; neither buffer has storage yet.
VertexArray VertexArray::make(const GlFunctions& gl, GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
  VertexArray v{GlObject(gl, GlObject::Kind::VertexArray), GlObject(gl, GlObject::Kind::Buffer),
                GlObject(gl, GlObject::Kind::Buffer)};
  gl.BindVertexArray(v.array.id());
  gl.BindBuffer(GL_ARRAY_BUFFER, v.vertices.id());
  // The vertex array records this binding, so it must be bound first and unbound before another
  // index buffer is.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, v.indices.id());
  for (const FloatAttribute& a : attributes) {
    gl.EnableVertexAttribArray(a.index);
    // Captures the buffer now bound to GL_ARRAY_BUFFER as this attribute's source.
    gl.VertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
  }
  gl.BindVertexArray(0);
  return v;
}

}  // namespace engine
