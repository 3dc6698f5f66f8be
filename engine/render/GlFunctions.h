#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through SDL.

// Prototypes are declared only so decltype can name each function's type; nothing links to libGL.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>

#include <string>

namespace engine {

// Every function is in the OpenGL ES 3.0 subset, so the same calls work on a phone.
#define ENGINE_GL_FUNCTIONS(X)                                                                   \
  X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindTexture)               \
  X(BindVertexArray) X(BlendFunc) X(BlitFramebuffer) X(BufferData) X(BufferSubData)              \
  X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ClearDepthf) X(ColorMask) X(CompileShader)  \
  X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)            \
  X(DeleteProgram) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) X(DepthFunc)          \
  X(DepthMask) X(Disable) X(DrawArrays) X(DrawElements) X(DrawElementsInstanced) X(Enable)       \
  X(EnableVertexAttribArray) X(Finish) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers)        \
  X(GenFramebuffers) X(GenTextures) X(GenVertexArrays) X(GenerateMipmap) X(GetError)             \
  X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv)         \
  X(GetString) X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(PolygonOffset)              \
  X(ReadBuffer) X(ReadPixels) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri)          \
  X(TexSubImage2D) X(Uniform1f) X(Uniform1i) X(Uniform2f) X(Uniform3f) X(Uniform4f)              \
  X(UniformMatrix4fv) X(UseProgram) X(VertexAttribDivisor) X(VertexAttribPointer) X(Viewport)    \
  X(DrawBuffers)

/// Table of OpenGL functions for one context. Owned by the Window that made the context and
/// passed by reference to everything that draws.
struct GlFunctions {
#define ENGINE_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
  ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

  /// Fills the table from the current context. Returns the name of the first missing
  /// function, or an empty string when all were found.
  std::string load();
};

}  // namespace engine
