#include "engine/store/DataDir.h"

#include <cstdlib>

namespace engine {
namespace {

// An unset variable and an empty one mean the same: not configured.
const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string defaultDataDir() {
  if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::string(xdg) + "/fieldfire";
  if (const char* home = nonEmptyEnv("HOME")) return std::string(home) + "/.local/share/fieldfire";
  return "./fieldfire-data";
}

}  // namespace engine
