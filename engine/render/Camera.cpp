// Camera projections. glm's left-handed helpers give exactly our convention: +Z into the screen.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Falls back to a square view for zero, negative, infinite or NaN ratios, such as the 1280 / 0 of
// a window without height.
float safeAspect(float aspect) { return std::isfinite(aspect) && aspect > 1e-6f ? aspect : 1.0f; }

}  // namespace

glm::mat4 Camera::viewMatrix() const {
  // Rotation applies first, then translation; the inverse then takes world points into camera
  // space.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // The clamp keeps the half angle's tangent finite and above zero.
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearZ = std::max(nearPlane, 1e-4f);
  // Far stays beyond near, or the projection would divide by a zero depth range: near 0.1 with far
  // 0.05 gives far 0.1001.
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, safeAspect(aspect), nearZ, farZ);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(aspect) * view;
  // w equals the view depth; keep the sign so points behind mirror rather than blow up.
  const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
  // Maps −1..1 to 0..1, so a point on the forward axis lands at 0.5. The depth comes from view
  // space, since clip z is not a distance.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  const glm::vec3 vp = worldToViewportPoint(world, safeAspect(screenSize.x / screenSize.y));
  return {vp.x * screenSize.x, vp.y * screenSize.y, vp.z};
}

Ray Camera::viewportPointToRay(const glm::vec2& viewportPoint, float aspect) const {
  // Uses the same clamp as projectionMatrix, so rays agree with projected points.
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
  // With z = 1, scaling by the near distance puts the origin on the near plane itself, even for
  // rays towards the corners.
  const glm::vec3 local(ndc.x * tanHalf * safeAspect(aspect), ndc.y * tanHalf, 1.0f);
  Ray ray;
  ray.direction = glm::normalize(rotation * local);
  ray.origin = position + rotation * (local * std::max(nearPlane, 1e-4f));
  return ray;
}

Ray Camera::screenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const {
  return viewportPointToRay(screenPoint / screenSize, safeAspect(screenSize.x / screenSize.y));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  // Written as a negation so that a NaN length also gives the identity.
  if (!(len > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / len;
  glm::vec3 u = up;
  // A parallel or zero up would make the cross product vanish and normalize divide by zero.
  // Looking straight up, |f.y| is 1, so Z stands in for Y.
  if (glm::length(glm::cross(f, u)) < 1e-4f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Columns right, up, forward: right = up × forward in our left-handed world.
  const glm::vec3 r = glm::normalize(glm::cross(u, f));
  const glm::vec3 trueUp = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, trueUp, f));
}

glm::quat eulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first; (0, 90, 0) turns +Z to +X.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace engine
