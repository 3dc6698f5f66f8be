// NavChecks.cpp: the refusal messages of the navigation layer.
#include "engine/nav/NavChecks.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::nav {

// One NaN or infinite component is enough to fail the whole vector.
bool isFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string toText(float v) {
  char buffer[32];
  // %g prints up to six significant digits and switches to an exponent for extreme values, so the
  // buffer has ample room.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

std::string toText(const glm::vec3& v) {
  return "(" + toText(v.x) + ", " + toText(v.y) + ", " + toText(v.z) + ")";
}

bool checkPoint(std::string_view where, std::string_view what, const glm::vec3& v) {
  if (isFinite(v)) return true;
  logWarning(std::string(where) + ": " + std::string(what) + " " + toText(v) +
             " is not a finite point; refused");
  return false;
}

bool checkRange(std::string_view where, std::string_view what, float v, float lo, float hi) {
  // Both ends are accepted: 0 and 100 pass for [0, 100]. The finite test refuses infinities
  // whatever the bounds are.
  if (std::isfinite(v) && v >= lo && v <= hi) return true;
  logWarning(std::string(where) + ": " + std::string(what) + " " + toText(v) +
             " is outside [" + toText(lo) + ", " + toText(hi) + "]; refused");
  return false;
}

}  // namespace engine::nav
