/*
 * Stores only local position, rotation and scale, and derives world values by recursing through
 * parent() up to the root. World setters convert into the parent's space and end in the local
 * setters, which refuse non-finite input, skip equal values and raise version_ on a real change.
 * Nothing is cached, so a world read walks the chain again.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
void refuse(const GameObject& o, const char* what) {
  logWarning(std::string("non-finite ") + what + " refused on object \"" + o.name() + "\"");
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  if (!finite(p)) return refuse(owner_, "position");
  if (p == localPosition_) return;  // the same value is no move (physics and navigation watch the version)
  localPosition_ = p;
  ++version_;
}

void Transform::setLocalRotation(const glm::quat& q) {
  // A quaternion of almost no length names no rotation, and normalizing it would divide by nearly
  // zero.
  if (!finite(q) || glm::length(q) < 1e-6f) return refuse(owner_, "rotation");
  const glm::quat n = glm::normalize(q);
  // Compared after normalizing, so a longer copy of the current rotation is no change.
  if (n == localRotation_) return;
  localRotation_ = n;
  ++version_;
}

void Transform::setLocalScale(const glm::vec3& s) {
  if (!finite(s)) return refuse(owner_, "scale");
  if (s == localScale_) return;
  localScale_ = s;
  ++version_;
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns means a point is scaled first, then turned, then moved. With no
  // rotation, scale x 2 and position x 5, local x 1 lands at 7.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  const Transform* parentT = parent();
  setLocalPosition(parentT ? parentT->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
  const Transform* parentT = parent();
  // World rotation is parent * local, so the parent's inverse has to stand on the left.
  setLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

// Rotation alone is applied, so scale and position leave a direction's length unchanged.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking straight along worldUp makes the cross product vanish. With the default up, +Z stands
  // in for it.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where +X, +Y and +Z end up, which makes forward() equal f.
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::rotate(const glm::vec3& degrees, bool inWorld) {
  const glm::quat delta = eulerToQuat(degrees);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (inWorld) setRotation(delta * rotation());
  else setLocalRotation(localRotation_ * delta);
}

void Transform::translate(const glm::vec3& offset, bool inWorld) {
  // A local offset is turned but not scaled, so its length counts in world units.
  setPosition(position() + (inWorld ? offset : rotation() * offset));
}

}  // namespace engine
