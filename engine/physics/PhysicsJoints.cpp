// Hinge and cone-twist joints between bodies (ragdoll limbs), kept in the world while both
// bodies are.
#include <cmath>
#include <optional>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldCore.h"

namespace engine {
namespace {

/// A world frame at the anchor whose `primary` basis axis (0: x, 2: z) is `axis`.
std::optional<btTransform> jointFrame(std::string_view where, glm::vec3 anchor, glm::vec3 axis,
                                      glm::vec3 secondary, int primary) {
  if (!acceptFinite(where, "anchor", anchor) || !acceptFinite(where, "axis", axis) ||
      !acceptFinite(where, "secondary axis", secondary))
    return std::nullopt;
  if (glm::length(axis) < 1e-6f) {
    logWarning("physics: " + std::string(where) + ": refused a zero joint axis");
    return std::nullopt;
  }
  const glm::vec3 a = glm::normalize(axis);
  glm::vec3 s = secondary - a * glm::dot(secondary, a);
  if (glm::length(s) < 1e-4f)  // parallel to the axis: any normal will do
    s = glm::cross(a, std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  s = glm::normalize(s);
  const glm::vec3 t = glm::cross(a, s);
  // Columns are the frame's axes: (a, s, t) with the axis as x, (s, t, a) with it as z.
  const glm::vec3 x = primary == 0 ? a : s, y = primary == 0 ? s : t, z = primary == 0 ? t : a;
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, toBt(anchor));
}

/// The two bodies of a joint and the frame expressed in each (Bullet's fixed body for the world:
/// its one-body constructors would pin the joint to the world origin).
struct JointEnds {
  btRigidBody* a;
  btRigidBody* b;
  btTransform inA, inB;
};

template <class Constraint>
std::unique_ptr<Constraint> makeConstraint(const JointEnds& ends) {
  return std::make_unique<Constraint>(*ends.a, *ends.b, ends.inA, ends.inB);
}

std::optional<JointEnds> findJointEnds(WorldCore& core, std::string_view where, BodyId body,
                                       BodyId connected, const std::optional<btTransform>& frame) {
  PhysicsBody* a = core.bodies.get(body);
  PhysicsBody* b = connected ? core.bodies.get(connected) : nullptr;
  if (!a || (connected && !b) || a == b) {
    logWarning("physics: " + std::string(where) + ": refused, it needs two different existing bodies");
    return std::nullopt;
  }
  if (!frame) return std::nullopt;
  btRigidBody& ra = WorldCore::rigidBody(*a);
  btRigidBody& rb = b ? WorldCore::rigidBody(*b) : btTypedConstraint::getFixedBody();
  return JointEnds{&ra, &rb, ra.getCenterOfMassTransform().inverse() * *frame,
                   rb.getCenterOfMassTransform().inverse() * *frame};
}

}  // namespace

JointId WorldCore::createHinge(const HingeJointDesc& desc) {
  const char* where = "createHingeJoint";
  const auto ends = findJointEnds(*this, where, desc.body, desc.connectedBody,
                                  jointFrame(where, desc.anchor, desc.axis, glm::vec3(1, 0, 0), 2));
  if (!ends) return {};
  auto hinge = makeConstraint<btHingeConstraint>(*ends);
  if (desc.useLimits) hinge->setLimit(glm::radians(desc.minAngle), glm::radians(desc.maxAngle));
  return addJoint(std::move(hinge), desc.body, desc.connectedBody, desc.enableCollision);
}

JointId WorldCore::createConeTwist(const ConeTwistJointDesc& desc) {
  const char* where = "createConeTwistJoint";
  const auto ends = findJointEnds(*this, where, desc.body, desc.connectedBody,
                                  jointFrame(where, desc.anchor, desc.twistAxis, desc.swingAxis, 0));
  if (!ends) return {};
  auto cone = makeConstraint<btConeTwistConstraint>(*ends);
  // Bullet's first swing span turns about the frame's z axis, the second about y (the swing axis).
  cone->setLimit(glm::radians(desc.swing2Limit), glm::radians(desc.swing1Limit),
                 glm::radians(desc.twistLimit));
  return addJoint(std::move(cone), desc.body, desc.connectedBody, desc.enableCollision);
}

JointId WorldCore::addJoint(std::unique_ptr<btTypedConstraint> constraint, BodyId body,
                            BodyId connected, bool enableCollision) {
  const JointId id = joints.allocate();
  auto joint = std::make_unique<Joint>();
  joint->constraint = std::move(constraint);
  joint->body = body;
  joint->connected = connected;
  joint->disableCollision = !enableCollision;
  Joint& placed = *joint;
  joints.place(id, std::move(joint));
  placeJoint(placed);
  return id;
}

void WorldCore::placeJoint(Joint& joint) {
  PhysicsBody* a = bodies.get(joint.body);
  PhysicsBody* b = bodies.get(joint.connected);
  const bool wanted = a && a->isEnabled() && (!joint.connected || (b && b->isEnabled()));
  if (wanted == joint.inWorld) return;
  if (wanted)
    world.addConstraint(joint.constraint.get(), joint.disableCollision);
  else
    world.removeConstraint(joint.constraint.get());
  joint.inWorld = wanted;
  // Joined bodies that may not collide: re-filter their pair (and drop a contact they had).
  if (joint.disableCollision && b) {
    if (a->isEnabled()) a->reinsert();
    if (b->isEnabled()) b->reinsert();
  }
}

void WorldCore::placeJoints(BodyId body) {
  for (JointId id : joints.ids()) {
    Joint* joint = joints.get(id);
    if (joint->body == body || joint->connected == body) placeJoint(*joint);
  }
}

void WorldCore::destroyJoint(JointId id) {
  Joint* joint = joints.get(id);
  if (!joint) return;
  if (joint->inWorld) {
    world.removeConstraint(joint->constraint.get());
    joint->inWorld = false;
    PhysicsBody* a = bodies.get(joint->body);
    PhysicsBody* b = bodies.get(joint->connected);
    if (joint->disableCollision && a && b) {
      a->reinsert();
      b->reinsert();
    }
  }
  joints.erase(id);
}

}  // namespace engine
