// Loads the OpenGL entry points of the current context.
#include "engine/render/GlFunctions.h"

#include <SDL.h>

namespace engine {

std::string GlFunctions::load() {
#define ENGINE_GL_LOAD(fn)                                                   \
  fn = reinterpret_cast<decltype(fn)>(SDL_GL_GetProcAddress("gl" #fn));      \
  if (fn == nullptr) return "gl" #fn;
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  return {};
}

}  // namespace engine
