#pragma once
// Compiling and linking GLSL ES 3.00 programs.
#include <string>

#include "engine/render/GlObject.h"

namespace engine {

/// Builds a program from vertex and fragment source. On failure logs the compiler's message
/// with `name` and returns an empty handle.
GlObject buildProgram(const GlFunctions& gl, const std::string& name, const char* vertexSource,
                      const char* fragmentSource);

/// The source with `defines` ("#define NAME value" lines) placed after its #version line.
std::string withDefines(const char* source, const std::string& defines);

}  // namespace engine
