#pragma once
// Conversions between glm and Bullet, and the finiteness checks that keep NaN out of the world.
#include <cmath>
#include <string>
#include <string_view>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(glm::vec3 position, glm::quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}
inline btTransform translation(glm::vec3 offset) {
  return btTransform(btQuaternion::getIdentity(), toBt(offset));
}

inline bool isFinite(float v) { return std::isfinite(v); }
inline bool isFinite(glm::vec3 v) { return isFinite(v.x) && isFinite(v.y) && isFinite(v.z); }
inline bool isFinite(glm::quat q) { return isFinite(q.x) && isFinite(q.y) && isFinite(q.z) && isFinite(q.w); }
bool isFinite(const btTransform& t);
bool isFinite(const btVector3& v);

std::string describe(glm::vec3 v);
std::string describe(glm::quat q);

/// Logs "physics: <where>: refused <what> <value>" and returns false when the vector is not
/// finite, so a caller can write `if (!acceptFinite(...)) return;`.
bool acceptFinite(std::string_view where, std::string_view what, glm::vec3 v);
bool acceptFinite(std::string_view where, std::string_view what, float v);
/// Also refuses a quaternion of (near) zero length; otherwise normalises it.
bool acceptRotation(std::string_view where, glm::quat& q);

}  // namespace engine
