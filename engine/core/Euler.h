#pragma once
// Euler angles in degrees as the content writes them: roll (Z), then pitch (X), then yaw (Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat eulerToQuat(const glm::vec3& degrees);
/// Pitch in -90..90, yaw and roll in 0..360.
glm::vec3 quatToEuler(const glm::quat& rotation);
/// An angle in degrees brought into -180..180: the shorter way round.
float wrap180(float degrees);

}  // namespace engine
