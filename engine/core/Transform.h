#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// computed through the parent chain on demand, so writing a parent moves every child with it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  /// Non-finite values are refused with a log line, so no NaN reaches physics or rendering.
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  /// The product of the scales up the chain (exact without rotated non-uniform parents).
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setEulerAngles(const glm::vec3& degrees);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

  /// +Z, +X and +Y of this transform in world space.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  /// Turns +Z toward the target, keeping +Y as close to worldUp as it can.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  /// Euler degrees about the local axes (or world axes when inWorld).
  void rotate(const glm::vec3& degrees, bool inWorld = false);
  void translate(const glm::vec3& offset, bool inWorld = false);

  /// Counts every write to this transform; movers and physics compare it to notice teleports.
  unsigned version() const { return version_; }

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  unsigned version_ = 0;
};

}  // namespace engine
