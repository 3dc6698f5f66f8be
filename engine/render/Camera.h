#pragma once
// Camera math for the left-handed world (Y up, +Z forward, +X right) and screens whose origin is
// the bottom-left corner. Pure math: usable without a window.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 at(float distance) const { return origin + direction * distance; }
};

/// A perspective camera. The aspect ratio is not stored: it comes from the screen each call
/// takes, so it can never go stale when the window is resized.
struct Camera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 1000.0f;

  glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
  glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
  glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

  /// World to camera space: x right, y up, z = distance in front.
  glm::mat4 viewMatrix() const;
  /// Camera space to OpenGL clip space (depth −1 at the near plane, +1 at the far plane).
  glm::mat4 projectionMatrix(float aspect) const;
  glm::mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

  /// Pixel position (origin bottom-left, y up) on a screen of the given size; z is the distance
  /// in front of the camera along its forward axis (negative behind it, where x and y mirror).
  glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
  /// Like worldToScreenPoint with x and y in 0..1 across the view.
  glm::vec3 worldToViewportPoint(const glm::vec3& world, float aspect) const;
  /// A ray from the near plane through a pixel (origin bottom-left).
  Ray screenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;
  /// A ray through a viewport point (0..1 across the view).
  Ray viewportPointToRay(const glm::vec2& viewportPoint, float aspect) const;
};

/// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
/// A zero forward gives the identity; a forward parallel to `up` picks another up.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

/// The engine's Euler order for degrees (x pitch, y yaw, z roll): roll about Z first, then
/// pitch about X, then yaw about Y.
/// Positive pitch tilts forward downwards, positive yaw turns it to the right.
glm::quat eulerDegrees(const glm::vec3& degrees);

}  // namespace engine
