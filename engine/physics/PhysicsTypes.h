#pragma once
// Plain data of the physics layer: handles, enums, materials, shapes and the descriptions that
// PhysicsWorld creates colliders, bodies and joints from. No Bullet type appears here.
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A handle with a generation count: it reads as invalid in the world once its target is
/// destroyed, even if the slot is reused. Resolve it through PhysicsWorld every time.
template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no target

  explicit operator bool() const { return generation != 0; }
  auto operator<=>(const PhysicsHandle&) const = default;
};
using ColliderId = PhysicsHandle<struct ColliderTag>;
using BodyId = PhysicsHandle<struct BodyTag>;
using JointId = PhysicsHandle<struct JointTag>;

inline constexpr int kLayerCount = 32;
/// Objects on this layer are skipped by queries that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaycastLayer);

/// Whether trigger colliders count as hits in a query.
enum class TriggerInteraction { Collide, Ignore };

/// How a body takes a force: Force and Acceleration act over the next step (Acceleration ignores
/// mass); Impulse and VelocityChange act at once (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// How two materials' values combine. When the two sides ask for different modes, the later one
/// in this list wins (Average < Minimum < Multiply < Maximum).
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;
  MaterialCombine frictionCombine = MaterialCombine::Average;
  MaterialCombine bounceCombine = MaterialCombine::Average;
};

/// The combined value of two materials' values under their combine modes.
float combineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

enum class ShapeType { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

/// Triangles of level geometry in the owner's space; three indices per triangle.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};

/// A collider's geometry, in world units (the owner bakes its scale in). `center` offsets the
/// shape from the owner's origin; meshes ignore it.
struct ColliderShape {
  ShapeType type = ShapeType::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};    // box: full edge lengths
  float radius = 0.5f;     // sphere, capsule
  float height = 2.0f;     // capsule: end to end, caps included
  Axis axis = Axis::Y;     // capsule
  std::shared_ptr<const TriangleMesh> mesh;

  static ColliderShape box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
  static ColliderShape sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
  static ColliderShape capsule(float radius, float height, Axis axis = Axis::Y,
                               glm::vec3 center = glm::vec3(0.0f));
  static ColliderShape triangleMesh(std::shared_ptr<const TriangleMesh> mesh);
};

struct ColliderDesc {
  ColliderShape shape;
  /// Empty: a static collider. Otherwise the body the collider moves with.
  BodyId body;
  /// The owner's pose: in the world for a static collider, relative to the body otherwise.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;  // 0..31
  bool isTrigger = false;
  bool enabled = true;
  PhysicMaterial material;
  std::uint64_t userId = 0;  // the engine's key for the owning component
  std::string tag;           // surface tag of the owner ("Metal", "Flesh", ...)
};

/// Axes a body may not move or turn about (world axes).
struct BodyConstraints {
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  static BodyConstraints frozenRotation() {
    BodyConstraints c;
    c.freezeRotationX = c.freezeRotationY = c.freezeRotationZ = true;
    return c;
  }
  bool operator==(const BodyConstraints&) const = default;
};

struct BodyDesc {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;  // radians per second
  BodyConstraints constraints;
  bool interpolate = false;
  bool continuousCollision = false;
  std::uint64_t userId = 0;
  /// Bits naming the crowds the body belongs to (a soldier's limbs and gun).
  std::uint32_t group = 0;
  /// While kinematic, the body makes no pairs with bodies of these groups: a living soldier's
  /// animated limbs stay out of the crowd's pairs, and take part once they fall as a ragdoll.
  std::uint32_t kinematicIgnores = 0;
};

/// A hinge between two bodies (or a body and the world) about `axis` through `anchor`; both in
/// world space at creation. Angles in degrees, measured from the pose at creation.
struct HingeJointDesc {
  BodyId body;
  BodyId connectedBody;  // empty: the world
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  bool useLimits = false;
  float minAngle = 0.0f;
  float maxAngle = 0.0f;
  bool enableCollision = false;  // between the two bodies
};

/// A ball joint with a twist about `twistAxis` and a swing cone (ragdoll limbs). Anchor and axes in
/// world space at creation; limits in degrees either side of the pose at creation; `swing1Limit`
/// is the swing about `swingAxis`, `swing2Limit` about the axis normal to both.
struct ConeTwistJointDesc {
  BodyId body;
  BodyId connectedBody;  // empty: the world
  glm::vec3 anchor{0.0f};
  glm::vec3 twistAxis{1.0f, 0.0f, 0.0f};
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;
  float swing1Limit = 30.0f;
  float swing2Limit = 30.0f;
  bool enableCollision = false;
};

}  // namespace engine
