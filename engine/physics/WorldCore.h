#pragma once
// The insides of PhysicsWorld: Bullet's parts, the slots that own colliders, bodies and joints,
// the pair filter and the contact tracker. Only the physics layer's own sources include this.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/SlotMap.h"

namespace engine {

struct Joint {
  std::unique_ptr<btTypedConstraint> constraint;
  BodyId body;
  BodyId connected;
  bool disableCollision = true;
  bool inWorld = false;
};

class WorldCore;

/// Bullet's world, less its passes over every object for kinematic ones: a crowd's living
/// limbs are most of the objects, and most stand still from one step to the next.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  /// The bounds of moving dynamic bodies only: a kinematic object's are updated as it is placed
  /// (PhysicsBody::placeOwner, also when it turns kinematic, PhysicsCollider::setPose and
  /// followBody), and nothing else moves one, so Bullet's pass would compute the same box again.
  void updateAabbs() override;

 protected:
  /// Nothing: WorldCore::step gives the kinematic bodies that moved their velocities just
  /// before it steps, from its list of them.
  void saveKinematicState(btScalar) override {}
};

/// Keeps pairs that may not touch out of Bullet's pair cache, so they never get a manifold.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const WorldCore& core) : core_(core) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const WorldCore& core_;
};

class WorldCore {
 public:
  WorldCore();
  ~WorldCore();
  WorldCore(const WorldCore&) = delete;
  WorldCore& operator=(const WorldCore&) = delete;

  ColliderId createCollider(const ColliderDesc& desc);
  void destroyCollider(ColliderId id);
  BodyId createBody(const BodyDesc& desc);
  void destroyBody(BodyId id);
  JointId createHinge(const HingeJointDesc& desc);
  JointId createConeTwist(const ConeTwistJointDesc& desc);
  void destroyJoint(JointId id);
  /// Puts the body's joints in or out of the world as its enabled state asks.
  void placeJoints(BodyId body);

  void step(float dt);
  void setGravity(glm::vec3 gravity);
  glm::vec3 gravity() const { return gravity_; }

  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  void ignoreCollision(ColliderId a, ColliderId b, bool ignore);
  bool isIgnored(ColliderId a, ColliderId b) const;
  /// The layers that objects on any of these layers collide with.
  std::uint32_t collisionMaskOf(std::uint32_t layers) const;

  /// Whether these two colliders may touch at all: layers, ignored pairs, not on one body, and
  /// something that moves (a trigger needs a body on one side, a contact a dynamic body).
  bool collidersMayTouch(const PhysicsCollider& a, const PhysicsCollider& b) const;
  bool objectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;

  // Mapping Bullet's objects back to ours.
  static void own(btCollisionObject& object, PhysicsCollider& collider);
  static void own(btCollisionObject& object, PhysicsBody& body);
  /// The collider behind an object's child (compound bodies) or the object itself.
  static PhysicsCollider* colliderAt(const btCollisionObject* object, int childIndex);
  static const PhysicsCollider* colliderOf(const btCollisionObjectWrapper* wrapper);
  static const PhysicsBody* bodyObject(const btCollisionObject* object);
  static PhysicsBody* bodyPtr(const PhysicsCollider& c) { return c.body_; }
  static std::uint32_t solidLayers(const PhysicsBody& b) { return b.solidLayers_; }
  static glm::vec3 stepStartVelocity(const PhysicsBody& b) { return b.stepStartVelocity_; }
  static btRigidBody& rigidBody(PhysicsBody& b) { return *b.body_; }

  // Bullet's parts, declared in creation order so they are torn down in reverse.
  PairFilter filter{*this};
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  SlotMap<PhysicsBody, BodyId> bodies;
  /// Kinematic bodies placed since the step before last: Bullet's velocity of each from its
  /// move. One that stood still for a step is at rest and leaves the list.
  std::vector<BodyId> movingKinematic;
  SlotMap<PhysicsCollider, ColliderId> colliders;
  SlotMap<Joint, JointId> joints;
  ContactTracker contacts;

 private:
  static bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
  static bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                               int, const btCollisionObjectWrapper* w1, int, int);
  JointId addJoint(std::unique_ptr<btTypedConstraint> constraint, BodyId body, BodyId connected,
                   bool enableCollision);
  void placeJoint(Joint& joint);
  void saveKinematicMoves(float dt);
  void refilterAll();

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, kLayerCount> layerMasks_;
  std::unordered_set<std::uint64_t> ignored_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
