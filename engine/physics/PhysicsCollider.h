#pragma once
// A collider of the physics world: a shape on a layer, solid or a trigger, static or moving with
// a body. Owned by PhysicsWorld; reach it through PhysicsWorld::collider(id) each time.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btTransform;

namespace engine {

class PhysicsBody;
class WorldCore;
struct BuiltShape;

class PhysicsCollider {
 public:
  ~PhysicsCollider();
  PhysicsCollider(const PhysicsCollider&) = delete;
  PhysicsCollider& operator=(const PhysicsCollider&) = delete;

  ColliderId id() const { return id_; }
  /// Creation order; events are sorted by it.
  std::uint64_t serial() const { return serial_; }
  /// The body it moves with; empty for a static collider.
  BodyId body() const;

  const ColliderShape& shape() const { return shape_; }
  /// Replaces the geometry (a capsule shrinking to crouch). Contacts carry on without new enter
  /// events (on a body with several colliders, one that is exactly touching may drop for a step).
  /// False, with a log line, when the shape is refused; the old one then stays.
  bool setShape(const ColliderShape& shape);

  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; others are logged and ignored
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// A disabled collider is out of the world: no query hits it, nothing touches it, and its
  /// current contacts end WITHOUT exit events (the engine disables colliders of hidden objects).
  /// Enabled again, overlaps start over with enter events.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, and on an enabled body if on one: it takes part in the world.
  bool isLive() const;

  const PhysicMaterial& material() const { return material_; }
  void setMaterial(const PhysicMaterial& material) { material_ = material; }
  std::uint64_t userId() const { return userId_; }
  void setUserId(std::uint64_t id) { userId_ = id; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  /// The owner's pose: in the world for a static collider, relative to the body otherwise.
  /// Moving a static collider teleports it (bodies asleep on it are not woken).
  glm::vec3 position() const { return position_; }
  glm::quat rotation() const { return rotation_; }
  bool setPose(glm::vec3 position, glm::quat rotation);
  /// The shape's centre in world space.
  glm::vec3 worldCenter() const;

 private:
  friend class WorldCore;
  friend class PhysicsBody;
  // Where it is in Bullet: nowhere, its own collision object (static colliders and triggers,
  // which Bullet cannot make non-solid inside a compound), or a child of its body's compound.
  enum class Placement { None, Own, Child };

  PhysicsCollider(WorldCore& core, ColliderId id, std::uint64_t serial, const ColliderDesc& desc,
                  const ColliderShape& shape, std::unique_ptr<BuiltShape> built, PhysicsBody* body);
  std::string where() const;
  Placement wantedPlacement() const;
  /// Takes it out of Bullet and puts it back as its state now asks; pairs are re-filtered.
  void refresh();
  void configureOwnObject();
  /// The owner's pose times the shape's centre: relative to the body, or in the world if static.
  btTransform localTransform() const;
  btTransform worldTransform() const;
  /// Moves its own collision object to where its body now is.
  void followBody();

  WorldCore& core_;
  ColliderId id_;
  std::uint64_t serial_;
  PhysicsBody* body_;  // outlives the collider: a body destroys its colliders first
  ColliderShape shape_;
  std::unique_ptr<BuiltShape> built_;
  std::unique_ptr<btCollisionObject> object_;
  Placement placed_ = Placement::None;
  glm::vec3 position_;
  glm::quat rotation_;
  int layer_;
  bool trigger_;
  bool enabled_;
  PhysicMaterial material_;
  std::uint64_t userId_;
  std::string tag_;
  std::vector<ColliderId> ignoredWith_;
};

}  // namespace engine
