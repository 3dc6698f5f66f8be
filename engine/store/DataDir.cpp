#include "engine/store/DataDir.h"

#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

// An unset variable and an empty one mean the same: not configured.
const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string defaultDataDir() {
#if defined(__EMSCRIPTEN__)
  return "/data";
#endif
  if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::string(xdg) + "/fieldfire";
  if (const char* home = nonEmptyEnv("HOME")) return std::string(home) + "/.local/share/fieldfire";
  return "./fieldfire-data";
}

void persistDataDir() {
#if defined(__EMSCRIPTEN__)
  // web/shell.js owns the copy: one at a time, and a save during a copy is copied after it.
  EM_ASM({
    if (Module.persistDataDir) Module.persistDataDir();
  });
#endif
}

}  // namespace engine
