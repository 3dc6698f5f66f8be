/*
 * Decides whether vectors, numbers and rotations are fit to hand to Bullet, and logs those that
 * are not. The accept functions test the value, turn a bad one into text and pass it to one shared
 * warning before returning false. A rotation that passes is also normalised in place, so callers
 * must go on with the changed quaternion.
 */
#include "engine/physics/BulletMath.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

bool isFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool isFinite(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return isFinite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) &&
         std::isfinite(q.z()) && std::isfinite(q.w());
}

std::string describe(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
  return text;
}

std::string describe(glm::quat q) {
  char text[128];
  std::snprintf(text, sizeof text, "(w %g, x %g, y %g, z %g)", q.w, q.x, q.y, q.z);
  return text;
}

namespace {
void warnRefused(std::string_view where, std::string_view what, const std::string& value) {
  std::string line = "physics: ";
  line.append(where).append(": refused ").append(what).append(" ").append(value);
  logWarning(line);
}
}  // namespace

bool acceptFinite(std::string_view where, std::string_view what, glm::vec3 v) {
  if (isFinite(v)) return true;
  warnRefused(where, what, describe(v));
  return false;
}

bool acceptFinite(std::string_view where, std::string_view what, float v) {
  if (isFinite(v)) return true;
  warnRefused(where, what, std::to_string(v));
  return false;
}

bool acceptRotation(std::string_view where, glm::quat& q) {
  // A non-finite quaternion is given length 0 so that the test below refuses it.
  const float length = isFinite(q) ? glm::length(q) : 0.0f;
  // The second test catches finite but huge components, whose squares overflow to an infinite
  // length. A refused q stays unchanged.
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    warnRefused(where, "rotation", describe(q));
    return false;
  }
  q /= length;
  return true;
}

}  // namespace engine
