// Shader compilation.
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns an empty handle after logging when the stage does not compile, which buildProgram tests
// with isValid().
GlObject compile(const GlFunctions& gl, const std::string& name, GLenum stage, const char* source) {
  GlObject shader(gl, GlObject::Kind::Shader, gl.CreateShader(stage));
  gl.ShaderSource(shader.id(), 1, &source, nullptr);
  gl.CompileShader(shader.id());
  GLint ok = 0;
  gl.GetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    gl.GetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
    // A driver may report a log length of 0; the minimum of one zeroed char keeps text.data() a
    // valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    gl.GetShaderInfoLog(shader.id(), static_cast<GLsizei>(text.size()), nullptr, text.data());
    logError("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             ": " + text.data());
    return {};
  }
  return shader;
}

}  // namespace

GlObject buildProgram(const GlFunctions& gl, const std::string& name, const char* vertexSource,
                      const char* fragmentSource) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GlObject vs = compile(gl, name, GL_VERTEX_SHADER, vertexSource);
  const GlObject fs = compile(gl, name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs.isValid() || !fs.isValid()) return {};
  GlObject program(gl, GlObject::Kind::Program);
  gl.AttachShader(program.id(), vs.id());
  gl.AttachShader(program.id(), fs.id());
  gl.LinkProgram(program.id());
  GLint ok = 0;
  gl.GetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    gl.GetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    gl.GetProgramInfoLog(program.id(), static_cast<GLsizei>(text.size()), nullptr, text.data());
    logError("shader " + name + " (link): " + text.data());
    return {};
  }
  return program;
}

// GLSL ES wants #version on the first line, so the defines go in after the first newline:
// "#version 300 es\nvoid main..." gets them between the two. A source without a newline comes back
// unchanged, its defines dropped. End defines with a newline, or its last line runs into the
// source.
std::string withDefines(const char* source, const std::string& defines) {
  std::string s(source);
  const std::size_t line = s.find('\n');
  return line == std::string::npos ? s : s.insert(line + 1, defines);
}

}  // namespace engine
