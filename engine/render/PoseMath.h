#pragma once
// Rotations and frames in a procedural figure's own terms, shared by the figures' poses.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::pose {

inline const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

inline float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Positive pitch tilts +Y towards +Z (leaning forward); positive yaw turns +Z towards +X (to the
// right).
inline glm::quat pitch(float deg) { return glm::angleAxis(glm::radians(deg), kX); }
inline glm::quat yaw(float deg) { return glm::angleAxis(glm::radians(deg), kY); }
inline glm::quat roll(float deg) { return glm::angleAxis(glm::radians(deg), kZ); }
/// A limb hanging along −Y swung forward (its end towards +Z) by deg.
inline glm::quat swingForward(float deg) { return pitch(-deg); }

inline glm::mat4 frame(const glm::vec3& origin, const glm::quat& rotation) {
  return glm::translate(glm::mat4(1.0f), origin) * glm::mat4_cast(rotation);
}

}  // namespace engine::pose
