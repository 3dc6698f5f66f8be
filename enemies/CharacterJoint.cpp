#include "enemies/CharacterJoint.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

void CharacterJoint::onStart() {
  const auto* body = gameObject().getComponent<engine::Rigidbody>();
  if (body && !body->isKinematic) connect();
}

void CharacterJoint::onDisable() { disconnect(); }
void CharacterJoint::onDestroy() { disconnect(); }

bool CharacterJoint::connected() const {
  auto* physics = world().service<engine::PhysicsLayer>();
  return physics && id_ && physics->world().hasJoint(id_);
}

void CharacterJoint::connect() {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics || connected()) return;
  auto* own = gameObject().getComponent<engine::Rigidbody>();
  engine::PhysicsBody* body = own ? own->handle() : nullptr;
  if (!body) {
    engine::logError("CharacterJoint on \"" + gameObject().name() + "\": the part has no rigid body; no joint made");
    return;
  }
  // The joint is made about the parts as they stand now: a pose written to them since the last
  // physics step (the pose of the moment of death) has not reached the bodies yet, and a joint
  // made about the older pose would wrench the limbs back to it.
  body->setPose(transform().position(), transform().rotation());
  engine::ConeTwistJointDesc desc;
  desc.body = body->id();
  if (engine::Rigidbody* parent = connectedBody.get())
    if (engine::PhysicsBody* p = parent->handle()) {
      p->setPose(parent->transform().position(), parent->transform().rotation());
      desc.connectedBody = p->id();
    }
  const engine::Transform& t = transform();
  desc.anchor = t.transformPoint(anchor);
  desc.twistAxis = glm::normalize(t.transformDirection(axis));
  desc.swingAxis = glm::normalize(t.transformDirection(swingAxis));
  desc.twistLimit = twistLimit;
  desc.swing1Limit = swing1Limit;
  desc.swing2Limit = swing2Limit;
  id_ = physics->world().createConeTwistJoint(desc);
}

void CharacterJoint::disconnect() {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (physics && id_ && physics->world().hasJoint(id_)) physics->world().destroyJoint(id_);
  id_ = {};
}

void CharacterJoint::reflect(engine::TypeBuilder<CharacterJoint>& t) {
  t.field("connectedBody", &CharacterJoint::connectedBody)
      .field("anchor", &CharacterJoint::anchor)
      .field("axis", &CharacterJoint::axis)
      .field("swingAxis", &CharacterJoint::swingAxis)
      .field("twistLimit", &CharacterJoint::twistLimit)
      .field("swing1Limit", &CharacterJoint::swing1Limit)
      .field("swing2Limit", &CharacterJoint::swing2Limit)
      .method("connect", &CharacterJoint::connect)
      .method("disconnect", &CharacterJoint::disconnect);
}
