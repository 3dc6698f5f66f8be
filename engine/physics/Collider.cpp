/*
 * Turns collider components into physics shapes and connects them to the PhysicsLayer service.
 * Enabling one only queues it there; the layer later reads its fields and shape() to create the
 * physics object, and from then on handle() reaches that object through id_. World scale is baked
 * into each shape, so a size changed later must go through refresh(). Box and mesh colliders also
 * hand out their world-space triangles.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
float maxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

template <class T>
static void colliderFields(TypeBuilder<T>& t) {
  t.field("isTrigger", &T::isTrigger)
      .field("center", &T::center)
      .field("friction", &T::friction)
      .field("bounciness", &T::bounciness)
      .field("frictionCombine", &T::frictionCombine)
      .field("bounceCombine", &T::bounceCombine);
}

void Collider::onEnable() {
  if (auto* layer = world().service<PhysicsLayer>()) layer->add(*this);
}
void Collider::onDisable() {
  if (auto* layer = world().service<PhysicsLayer>()) layer->remove(*this);
}
void Collider::onDestroy() { onDisable(); }

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* b = gameObject().getComponentInParent<Rigidbody>({.includeInactive = false, .includeDisabled = false});
  return b;
}

PhysicsCollider* Collider::handle() const {
  auto* layer = world().service<PhysicsLayer>();
  return layer ? layer->world().collider(id_) : nullptr;
}

void Collider::setIsTrigger(bool trigger) {
  // The field is set even without a handle, because create() reads it when a queued collider
  // enters the world.
  isTrigger = trigger;
  if (PhysicsCollider* h = handle()) h->setTrigger(trigger);
}

void Collider::refresh() {
  if (PhysicsCollider* h = handle()) h->setShape(shape());
}

ColliderShape BoxCollider::shape() const {
  // A mirrored scale must not give a negative size, and a flat side keeps a minimum: size (2, 0,
  // 1) at scale (-3, 1, 1) gives (6, 0.001, 1).
  const glm::vec3 s = glm::abs(transform().lossyScale());
  return ColliderShape::box(glm::max(size * s, glm::vec3(1e-3f)), center * s);
}

void BoxCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& idx) const {
  if (isTrigger) return;
  const glm::mat4 m = transform().localToWorldMatrix();
  const glm::vec3 h = size * 0.5f;
  const auto base = static_cast<std::uint32_t>(v.size());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 (binary 101) is (+x, -y, +z);
    // the face table relies on this numbering.
    const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    v.push_back(glm::vec3(m * glm::vec4(center + corner, 1)));
  }
  static const std::uint32_t faces[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                          2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  for (std::uint32_t f : faces) idx.push_back(base + f);
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  colliderFields(t);
  t.field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  return ColliderShape::sphere(std::max(radius * maxAbs(s), 1e-3f), center * s);
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  colliderFields(t);
  t.field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  const Axis axis = direction == 0 ? Axis::X : direction == 2 ? Axis::Z : Axis::Y;
  const float along = axis == Axis::X ? s.x : axis == Axis::Z ? s.z : s.y;
  // Radius follows the largest scale axis and height its own axis, never below the two caps:
  // radius 0.5 and height 2 along Y at scale (3, 1, 1) give radius 1.5 and height max(2, 3) = 3.
  const float r = std::max(radius * maxAbs(s), 1e-3f);
  return ColliderShape::capsule(r, std::max(height * along, 2 * r), axis, center * s);
}

void CapsuleCollider::setHeight(float h) {
  height = h;
  refresh();
}

void CapsuleCollider::setRadius(float r) {
  radius = r;
  refresh();
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  colliderFields(t);
  t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  // mesh_ is never null, since shape() and appendTriangles() dereference it unchecked; a null
  // argument becomes an empty mesh.
  mesh_ = mesh ? std::move(mesh) : std::make_shared<TriangleMesh>();
  refresh();
}

ColliderShape MeshCollider::shape() const {
  // Mesh vertices are in the object's space; the scale is baked in so the body pose stays rigid.
  const glm::vec3 s = transform().lossyScale();
  if (s == glm::vec3(1)) return ColliderShape::triangleMesh(mesh_);
  auto scaled = std::make_shared<TriangleMesh>(*mesh_);
  for (auto& p : scaled->vertices) p *= s;
  return ColliderShape::triangleMesh(scaled);
}

void MeshCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& idx) const {
  if (isTrigger) return;
  const glm::mat4 m = transform().localToWorldMatrix();
  // Indices already in the list belong to earlier geometry, so ours start at the vertex count
  // found on entry.
  const auto base = static_cast<std::uint32_t>(v.size());
  for (const glm::vec3& p : mesh_->vertices) v.push_back(glm::vec3(m * glm::vec4(p, 1)));
  for (std::uint32_t i : mesh_->indices) idx.push_back(base + i);
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) { colliderFields(t); }

}  // namespace engine
