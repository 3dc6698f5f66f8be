// Bodies: explosion pushes, velocity changes with frozen rotation, friction combine, joints and
// the refusal of non-finite input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::addBody;
using test::addStaticBox;
using test::kStep;
using test::run;

// Checks rigid bodies through small scenes, each in a PhysicsWorld of its own. A test adds bodies
// and colliders by id, looks them up to push, pose or constrain them, advances the world by kStep
// and compares the motion with hand-worked values or bounds. Bodies are often created with gravity
// off, so that the effect under test is the only thing moving them. The refusal test feeds NaN and
// infinity to the setters and queries, then steps once to show that nothing of it was kept.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PhysicsBody, ExplosionPushesAwayAndFallsOffWithDistance) {
  PhysicsWorld world;
  const auto box = [&](float x) { return addBody(world, {x, 0, 0}, ColliderShape::box(glm::vec3(1)), false); };
  const BodyId near = box(2), mid = box(4), far = box(8), lifted = box(-2);
  // No step follows: the impulse must show in the velocity at once. The expected values hold for a
  // body of mass 1.
  for (BodyId id : {near, mid, far}) world.body(id)->addExplosionForce(10.0f, {0, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);
  world.body(lifted)->addExplosionForce(10.0f, {0, 0, 0}, 6.0f, 3.0f, ForceMode::Impulse);

  // Strength at the nearest point of the bounds: 10 × (1 − 1.5 / 6) and 10 × (1 − 3.5 / 6).
  EXPECT_NEAR(world.body(near)->velocity().x, 7.5f, 1e-3f);
  // Half the box's width comes off the distance: 4 - 0.5 = 3.5, which gives about 4.17.
  EXPECT_NEAR(world.body(mid)->velocity().x, 10.0f * (1.0f - 3.5f / 6.0f), 1e-3f);
  EXPECT_NEAR(glm::length(world.body(near)->velocity()), 7.5f, 1e-3f);
  // The nearest point is 7.5 away, outside the radius of 6, so the velocity stays exactly zero.
  EXPECT_EQ(world.body(far)->velocity(), glm::vec3(0.0f));
  const glm::vec3 up = world.body(lifted)->velocity();
  EXPECT_LT(up.x, 0.0f);  // away from the centre
  EXPECT_GT(up.y, 0.0f);  // and lifted by the upward modifier
  // The modifier acts as if the centre were 3 lower. From there the nearest point, at x = -1.5, is
  // 3 up and 1.5 across, a ratio of 2.
  EXPECT_NEAR(up.y / -up.x, 3.0f / 1.5f, 1e-2f);
}

TEST(PhysicsBody, VelocityChangeWithFrozenRotationNeverTurns) {
  // The free run is the control: it shows that this collision does turn a body, so the frozen
  // result means something.
  for (const bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    PhysicsWorld world;
    addStaticBox(world, {0.7f, 1, 3}, {1, 2, 1});  // struck off-centre
    const BodyId walker = addBody(world, {0, 1, 0}, ColliderShape::capsule(0.5f, 2.0f), false);
    PhysicsBody& body = *world.body(walker);
    if (frozen) body.setConstraints(BodyConstraints::frozenRotation());
    for (int i = 0; i < 60; ++i) {
      // Adding target minus current velocity sets it to exactly (0, 0, 5) before each step,
      // undoing whatever the last contact did.
      body.addForce(glm::vec3(0, 0, 5) - body.velocity(), ForceMode::VelocityChange);
      world.step(kStep);
    }
    const float turned = glm::angle(body.rotation());
    if (frozen) {
      EXPECT_LT(turned, 1e-4f);
      EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
      // The box's near edge is at x = 0.2, z = 2.5. A capsule of radius 0.5 at x = 0 touches it at
      // about z = 2.04, so 2.1 leaves little room for sinking in.
      EXPECT_LT(body.position().z, 2.1f);  // held up by the box's face, not past it
    } else {
      EXPECT_GT(turned, 0.05f);
    }
  }
}

TEST(PhysicsBody, FrictionCombinesByTheStrongerMode) {
  struct Case {
    float ground;
    MaterialCombine groundMode;
    float box;
    MaterialCombine boxMode;
    float mu;
  };
  // Worked values: (0 + 1) / 2 = 0.5, min(0, 1) = 0, max(0, 1) = 1 and 0.5 × 0.4 = 0.2. In these
  // rows Minimum and Multiply win over Average, and Maximum wins over Minimum, whichever side
  // carries them.
  const Case cases[] = {
      {0.0f, MaterialCombine::Average, 1.0f, MaterialCombine::Average, 0.5f},
      {0.0f, MaterialCombine::Average, 1.0f, MaterialCombine::Minimum, 0.0f},
      {0.0f, MaterialCombine::Maximum, 1.0f, MaterialCombine::Minimum, 1.0f},
      {0.5f, MaterialCombine::Multiply, 0.4f, MaterialCombine::Average, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mu);
    // Tests the combining rule by itself first, then the same values through a sliding box.
    EXPECT_FLOAT_EQ(combineMaterialValues(c.ground, c.groundMode, c.box, c.boxMode), c.mu);
    PhysicsWorld world;
    // The slab is 1 thick and centred at -0.5, so its top is at 0 and the box of side 1 starts
    // resting on it.
    const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {100, 1, 10});
    world.collider(ground)->setMaterial({c.ground, 0.0f, c.groundMode, MaterialCombine::Average});
    ColliderId boxCollider;
    const BodyId box = addBody(world, {0, 0.5f, 0}, ColliderShape::box(glm::vec3(1)), true, &boxCollider);
    world.collider(boxCollider)->setMaterial({c.box, 0.0f, c.boxMode, MaterialCombine::Average});
    // Lets the contact settle before the box is set sliding.
    run(world, 10);
    world.body(box)->setVelocity({4, 0, 0});
    run(world, 25);
    // Friction slows the box by mu × g for 25 steps and stops it without reversing it, hence the
    // floor at zero. With mu 0 it must keep its speed of 4.
    const float expected = std::max(0.0f, 4.0f - c.mu * 9.81f * 25 * kStep);
    EXPECT_NEAR(world.body(box)->velocity().x, expected, 0.25f);
  }
}

TEST(PhysicsBody, JointsHoldALimbAtItsAnchor) {
  for (const bool hinge : {false, true}) {
    SCOPED_TRACE(hinge ? "hinge" : "cone twist");
    PhysicsWorld world;
    // The capsule hangs half its length below the body's origin, which puts the origin at the
    // limb's top end, right on the anchor.
    const BodyId limb = addBody(world, {0, 4, 0}, ColliderShape::capsule(0.2f, 1.0f, Axis::Y, {0, -0.5f, 0}));
    JointId id;
    if (hinge) {
      HingeJointDesc joint;
      joint.body = limb;
      joint.anchor = {0, 4, 0};
      // The push below is along x, so a hinge about z lets the limb swing in the x-y plane.
      joint.axis = {0, 0, 1};
      joint.useLimits = true;
      joint.minAngle = -30.0f;
      joint.maxAngle = 30.0f;
      id = world.createHingeJoint(joint);
    } else {
      ConeTwistJointDesc joint;
      joint.body = limb;
      joint.anchor = {0, 4, 0};
      // The twist axis runs down the limb, and the swing axis is perpendicular to it. The limits
      // stay at their defaults.
      joint.twistAxis = {0, -1, 0};
      joint.swingAxis = {1, 0, 0};
      id = world.createConeTwistJoint(joint);
    }
    ASSERT_TRUE(world.hasJoint(id));
    world.body(limb)->addForce({3, 0, 0}, ForceMode::VelocityChange);
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
      world.step(kStep);
      // Keeps the largest angle seen, because the limb swings back and its final angle says
      // little.
      widest = std::max(widest, glm::angle(world.body(limb)->rotation()));
    }
    // Compares the body's origin with the anchor directly, as the two started at the same point.
    EXPECT_LT(glm::length(world.body(limb)->position() - glm::vec3(0, 4, 0)), 0.05f);  // still hanging
    EXPECT_GT(widest, glm::radians(10.0f));                                           // it swung
    // The hinge gets 3 degrees of slack over its limit of 30.
    EXPECT_LT(widest, glm::radians(hinge ? 33.0f : 36.0f));                           // within the limit
    world.destroyBody(limb);
    // The joint must go with its body, so the id no longer names one.
    EXPECT_FALSE(world.hasJoint(id));
  }
}

TEST(PhysicsBody, NonFiniteInputIsRefusedWithALogLine) {
  PhysicsWorld world;
  ColliderId collider;
  const BodyId id = addBody(world, {1, 2, 3}, ColliderShape::sphere(0.5f), false, &collider);
  PhysicsBody& body = *world.body(id);
  const glm::vec3 bad(kNaN, 0, 0);
  struct Case {
    const char* name;
    // A std::function lets lambdas with different captures share one table.
    std::function<void()> call;
    const char* logged;
  };
  const Case cases[] = {
      {"setPose", [&] { body.setPose(bad, glm::quat(1, 0, 0, 0)); }, "setPose: refused position"},
      {"setPose rotation", [&] { body.setPose({0, 0, 0}, glm::quat(kInf, 0, 0, 0)); }, "refused rotation"},
      {"setVelocity", [&] { body.setVelocity(bad); }, "setVelocity"},
      {"addForce", [&] { body.addForce({0, kInf, 0}, ForceMode::Impulse); }, "addForce"},
      {"addTorque", [&] { body.addTorque(bad, ForceMode::VelocityChange); }, "addTorque"},
      {"addExplosionForce", [&] { body.addExplosionForce(kNaN, {0, 0, 0}, 5.0f); }, "addExplosionForce"},
      {"collider setPose", [&] { world.collider(collider)->setPose(bad, glm::quat(1, 0, 0, 0)); }, "collider"},
      {"step", [&] { world.step(kNaN); }, "step: refused"},
      {"raycast", [&] { world.raycast(bad, {1, 0, 0}); }, "raycast: refused origin"},
      {"setGravity", [&] { world.setGravity(bad); }, "setGravity: refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.call();
    // The warning must carry the physics prefix as well as the text naming the refused call.
    EXPECT_TRUE(log.contains("[warning] physics:")) << log.text();
    EXPECT_TRUE(log.contains(c.logged)) << log.text();
  }
  // An ordinary step would spread a stored NaN into the pose or velocity. With gravity off and the
  // inputs refused, the values below must be exactly the starting ones.
  world.step(kStep);
  EXPECT_EQ(body.position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(world.gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_TRUE(std::isfinite(world.collider(collider)->worldCenter().x));

  LogCapture log;
  BodyDesc broken;
  broken.position = {0, kInf, 0};
  // A refused body gives an id that tests false.
  EXPECT_FALSE(world.createBody(broken));
  EXPECT_TRUE(log.contains("createBody"));
}

TEST(PhysicsBody, GravityIsReadableAndWritable) {
  PhysicsWorld world;
  EXPECT_EQ(world.gravity(), glm::vec3(0, -9.81f, 0));
  const BodyId falling = addBody(world, {0, 10, 0}, ColliderShape::sphere(0.5f));
  const BodyId floating = addBody(world, {5, 10, 0}, ColliderShape::sphere(0.5f), false);
  // Set after both bodies exist, so the new value has to reach bodies already in the world.
  world.setGravity({0, -20, 0});
  run(world, 10);
  // Ten steps of constant acceleration, with a tolerance that leaves no room for damping.
  EXPECT_NEAR(world.body(falling)->velocity().y, -20.0f * 10 * kStep, 1e-3f);
  // Exactly zero: a body created with gravity off ignores the changed value too.
  EXPECT_EQ(world.body(floating)->velocity(), glm::vec3(0.0f));
}

TEST(PhysicsBody, KinematicBodyFollowsItsPoseAndPushes) {
  PhysicsWorld world;
  const BodyId ball = addBody(world, {1.2f, 0.5f, 0}, ColliderShape::sphere(0.5f), false);
  BodyDesc desc;
  desc.isKinematic = true;
  desc.position = {0, 0.5f, 0};
  const BodyId pusher = world.createBody(desc);
  ColliderDesc box;
  box.shape = ColliderShape::box(glm::vec3(1));
  box.body = pusher;
  world.createCollider(box);
  // The box's face starts at 0.5 and the ball's surface at 0.7, so at 0.05 a step they meet around
  // the fourth step. The pose is set before stepping so that the step sees the move.
  for (int i = 1; i <= 20; ++i) {
    world.body(pusher)->setPose({0.05f * static_cast<float>(i), 0.5f, 0}, glm::quat(1, 0, 0, 0));
    world.step(kStep);
  }
  EXPECT_NEAR(world.body(pusher)->position().x, 1.0f, 1e-5f);
  // The box ends at x = 1 with its face at 1.5, so a ball of radius 0.5 belongs at 2 or beyond.
  // 1.9 allows for some overlap.
  EXPECT_GT(world.body(ball)->position().x, 1.9f);  // pushed ahead of the box
  // The ball must gain speed as well, not merely be shifted out of the way.
  EXPECT_GT(world.body(ball)->velocity().x, 1.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The world updates a kinematic body's bounds only where it is placed, so a body that becomes
// kinematic must be found where its last dynamic step left it, not where that step began.
TEST(PhysicsBody, ABodyMadeKinematicIsFoundWhereItsLastStepLeftIt) {
  PhysicsWorld world;
  const BodyId body = addBody(world, {0, 0, 0}, ColliderShape::box(glm::vec3(1)), false);
  world.body(body)->setVelocity({600, 0, 0});
  world.step(kStep);  // metres in one step: far from where the step began
  const float x = world.body(body)->position().x;
  // Makes sure the old and new places are far enough apart that a box of side 1 cannot be hit at
  // both.
  ASSERT_GT(x, 5.0f);
  world.body(body)->setKinematic(true);
  // Two steps, so the bounds must be right in the first kinematic step and stay right in the next.
  for (int i = 0; i < 2; ++i) {
    world.step(kStep);
    // The ray runs from y = 5 down to -5 and so crosses the box's height around 0.
    EXPECT_TRUE(world.raycast({x, 5, 0}, {0, -1, 0}, 10).has_value()) << "step " << i;
    // Nothing may be left at the starting place, where outdated bounds would still report the
    // body.
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10).has_value()) << "step " << i;
  }
}

}  // namespace
}  // namespace engine
