#include "engine/core/Euler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  if (d >= 359.9995f) d = 0;
  return d;
}
}  // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[column][row].
  const float m12 = m[2][1];
  const float pitch = std::asin(std::clamp(-m12, -1.f, 1.f));
  float yaw, roll;
  if (std::abs(m12) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {glm::degrees(pitch), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

float wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.f, 360.f);
  if (degrees < 0) degrees += 360.f;
  return degrees - 180.f;
}

}  // namespace engine
