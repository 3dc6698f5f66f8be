#pragma once
// Collider components: a shape on an object, static or carried by the Rigidbody above it.
// Hiding an object or disabling a collider takes it out of the physics world at once, with no
// exit events (so a volume never hears a hidden object leave).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TriangleSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Registry.h"

namespace engine {

class PhysicsLayer;
class Rigidbody;
class PhysicsCollider;

class Collider : public Component, public TriangleSource {
 public:
  bool isTrigger = false;
  glm::vec3 center{0};
  float friction = 0.6f, bounciness = 0;
  MaterialCombine frictionCombine = MaterialCombine::Average, bounceCombine = MaterialCombine::Average;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// The Rigidbody that carries this collider, if any.
  Rigidbody* attachedRigidbody() const;
  void setIsTrigger(bool trigger);
  /// Rebuilds the shape after its size fields changed (a capsule resized at run time).
  void refresh();
  ColliderId id() const { return id_; }
  PhysicsCollider* handle() const;
  void appendTriangles(std::vector<glm::vec3>&, std::vector<std::uint32_t>&) const override {}

  /// The shape in the object's own units, scaled by its world scale.
  virtual ColliderShape shape() const = 0;


 private:
  friend class PhysicsLayer;
  ColliderId id_;
  std::uint64_t user_ = 0;
  unsigned seenVersion_ = ~0u;
  std::size_t listed_ = ~std::size_t{0};  // place in the physics layer's array
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};
  ColliderShape shape() const override;
  void appendTriangles(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& i) const override;
  static void reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
  static void reflect(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f, height = 2;
  int direction = 1;  // 0 X, 1 Y, 2 Z
  ColliderShape shape() const override;
  void setHeight(float h);
  void setRadius(float r);
  static void reflect(TypeBuilder<CapsuleCollider>& t);
};

/// Static level geometry from triangles that code provides (merged level pieces).
class MeshCollider : public Collider {
 public:
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);
  ColliderShape shape() const override;
  void appendTriangles(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& i) const override;
  static void reflect(TypeBuilder<MeshCollider>& t);

 private:
  std::shared_ptr<const TriangleMesh> mesh_ = std::make_shared<TriangleMesh>();
};

}  // namespace engine
