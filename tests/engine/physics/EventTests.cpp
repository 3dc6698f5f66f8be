// Trigger and collision events: enter, stay and exit once each per pair and step, in order;
// silent removal; ignored pairs and the layer matrix.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestWorld.h"

namespace engine {
namespace {

using test::addBody;
using test::addStaticBox;
using test::kStep;
using test::run;

/// The phases a pair went through, one per step: "E" enter, "X" exit, and "S+" for a run of
/// stays, so the expected strings stay readable.
std::string history(const std::vector<ContactPhase>& phases) {
  std::string out;
  for (ContactPhase p : phases) {
    // Any phase that is neither Enter nor Stay falls through to "X".
    const std::string letter = p == ContactPhase::Enter ? "E" : p == ContactPhase::Stay ? "S+" : "X";
    // Only stays are folded, so Enter, Stay, Stay, Exit gives "ES+X" while a doubled enter would
    // show as "EE" and fail the comparison.
    if (letter == "S+" && out.ends_with("S+")) continue;
    out += letter;
  }
  return out;
}

TEST(PhysicsEvents, TriggerEnterStayExitOncePerStepForBothKindsOfVolume) {
  struct Case {
    const char* name;
    bool triggerOnBody;  // the moving body carries the trigger, the box is solid
  };
  for (const Case c : {Case{"static volume, moving body", false}, Case{"trigger carried by a body", true}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // The negation makes exactly one of the two colliders a trigger in both cases: the box in the
    // first, the ball in the second.
    const ColliderId box = addStaticBox(world, {0, 0, 0}, glm::vec3(2), 0, !c.triggerOnBody);
    ColliderId ball;
    const BodyId body = addBody(world, {-3, 0, 0}, ColliderShape::sphere(0.5f), false, &ball, 0, c.triggerOnBody);
    world.body(body)->setVelocity({5, 0, 0});
    std::vector<ContactPhase> phases;
    // The box spans x from -1 to 1 and the ball has radius 0.5, so they overlap while its centre
    // is between -1.5 and 1.5. At 5 units per second a step moves it 0.1, so 100 steps take it in
    // from -3 and well out on the far side.
    for (int i = 0; i < 100; ++i) {
      world.step(kStep);
      ASSERT_TRUE(world.collisionEvents().empty());
      ASSERT_LE(world.triggerEvents().size(), 1u) << "step " << i;
      for (const TriggerEvent& e : world.triggerEvents()) {
        EXPECT_EQ(e.a, box);  // created first
        EXPECT_EQ(e.b, ball);
        phases.push_back(e.phase);
      }
    }
    EXPECT_EQ(history(phases), "ES+X");
    // The folded history would also pass with a single stay, so the raw count is checked too; 3
    // units of overlap at 0.1 per step give about 30 events.
    EXPECT_GT(phases.size(), 10u);  // it stayed for the whole crossing
  }
}

TEST(PhysicsEvents, CollisionEventsCarryContactsAndVelocity) {
  PhysicsWorld world;
  const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  ColliderId ball;
  const BodyId body = addBody(world, {0, 2, 0}, ColliderShape::sphere(0.5f), true, &ball);
  std::vector<ContactPhase> phases;
  bool sawEnter = false;
  for (int i = 0; i < 120; ++i) {
    // By step 100 the ball has landed and rests. The upward kick ends the contact, and the 20
    // steps left cover only 0.4 s, too short for it to fall back and add a second enter.
    if (i == 100) world.body(body)->addForce({0, 8, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    ASSERT_LE(world.collisionEvents().size(), 1u);
    for (const CollisionEvent& e : world.collisionEvents()) {
      phases.push_back(e.phase);
      EXPECT_EQ(e.a, ground);
      EXPECT_EQ(e.b, ball);
      EXPECT_EQ(e.bodyB, body);
      if (e.phase == ContactPhase::Exit) {
        // An exit has no contact points, so the loop moves on before front() would be called on an
        // empty range.
        EXPECT_TRUE(world.contacts(e).empty());
        continue;
      }
      ASSERT_FALSE(world.contacts(e).empty());
      const ContactPoint& p = world.contacts(e).front();
      EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);  // from the ball toward the ground
      EXPECT_NEAR(p.point.y, 0.0f, 0.1f);  // within one step's travel
      if (e.phase == ContactPhase::Enter) {
        sawEnter = true;
        // The velocity is that of a minus that of b: the ground's zero minus the ball's negative
        // fall speed comes out positive.
        EXPECT_GT(e.relativeVelocity.y, 4.0f);  // the ground "approaches" the falling ball
      }
    }
  }
  EXPECT_TRUE(sawEnter);
  EXPECT_EQ(history(phases), "ES+X");
}

TEST(PhysicsEvents, DisablingEndsContactsWithoutExitAndEnablingEntersAgain) {
  PhysicsWorld world;
  addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  addStaticBox(world, {0, 0.5f, 0}, glm::vec3(4), 0, true);
  ColliderId ball;
  addBody(world, {0, 0.5f, 0}, ColliderShape::sphere(0.5f), true, &ball);
  run(world, 10);
  ASSERT_EQ(world.collisionEvents().size(), 1u);
  // The zone overlaps the ground as well as the ball, so a count of one also shows that two static
  // colliders report no trigger event between them.
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  ASSERT_EQ(world.triggerEvents()[0].phase, ContactPhase::Stay);

  // The ball is touching both the ground and the zone here, so an exit from either pair would show
  // up in the next step.
  world.collider(ball)->setEnabled(false);
  world.step(kStep);
  EXPECT_TRUE(world.collisionEvents().empty());
  EXPECT_TRUE(world.triggerEvents().empty());

  world.collider(ball)->setEnabled(true);
  world.step(kStep);
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  // Disabling dropped the pair's earlier state, so the overlap begins anew with Enter although the
  // ball has stayed inside the zone.
  EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter);
  ASSERT_EQ(world.collisionEvents().size(), 1u);
  EXPECT_EQ(world.collisionEvents()[0].phase, ContactPhase::Enter);

  // Destroying ends both pairs as silently as disabling does. The id is not used after this.
  world.destroyCollider(ball);
  world.step(kStep);
  EXPECT_TRUE(world.triggerEvents().empty());
  EXPECT_TRUE(world.collisionEvents().empty());
}

TEST(PhysicsEvents, SwitchingToATriggerEndsTheContactAndEntersTheTrigger) {
  PhysicsWorld world;
  const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  ColliderId ball;
  const BodyId body = addBody(world, {0, 0.5f, 0}, ColliderShape::sphere(0.5f), true, &ball);
  run(world, 5);
  // Unlike disabling, this keeps the collider present, so the same step must both close the solid
  // contact with an Exit and open the trigger pair with an Enter.
  world.collider(ball)->setTrigger(true);
  world.step(kStep);
  ASSERT_EQ(world.collisionEvents().size(), 1u);
  EXPECT_EQ(world.collisionEvents()[0].phase, ContactPhase::Exit);
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter);
  EXPECT_EQ(world.triggerEvents()[0].a, ground);
  run(world, 30);
  // A ball resting on the ground would have its centre at 0.5; below 0 it has sunk past the
  // ground's top.
  EXPECT_LT(world.body(body)->position().y, 0.0f);  // a trigger does not rest on anything
}

TEST(PhysicsEvents, ResizingACapsuleKeepsItsContact) {
  PhysicsWorld world;
  addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  ColliderId capsule;
  addBody(world, {0, 1, 0}, ColliderShape::capsule(0.5f, 2.0f), true, &capsule);
  run(world, 30);
  for (int i = 0; i < 20; ++i) {
    const float height = 2.0f - 0.0375f * static_cast<float>(i);
    // The centre drops by half of the height lost, which holds the lowest point 1 below the body.
    // At i = 19 the height is 1.2875 and the offset -0.35625, and -0.35625 - 0.64375 = -1. Without
    // the offset the capsule would lift off the ground and the contact would break.
    world.collider(capsule)->setShape(ColliderShape::capsule(0.5f, height, Axis::Y, {0, (height - 2.0f) * 0.5f, 0}));
    world.step(kStep);
    ASSERT_EQ(world.collisionEvents().size(), 1u) << "step " << i;
    EXPECT_EQ(world.collisionEvents()[0].phase, ContactPhase::Stay) << "step " << i;
  }
}

TEST(PhysicsEvents, IgnoredPairsAndLayerMatrixLetBodiesPass) {
  struct Case {
    const char* name;
    bool ignorePair;
    bool layersApart;
    bool fallsThrough;
  };
  const Case cases[] = {{"default", false, false, false},
                        {"ignored pair", true, false, true},
                        {"layers that do not collide", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10}, 0);
    ColliderId ball;
    const BodyId body = addBody(world, {0, 1, 0}, ColliderShape::sphere(0.5f), true, &ball, 11);
    if (c.ignorePair) world.ignoreCollision(ball, ground);
    if (c.layersApart) world.setLayerCollision(0, 11, false);
    bool touched = false;
    for (int i = 0; i < 60; ++i) {
      world.step(kStep);
      // Events are those of the latest step only, so a touch has to be remembered across the loop.
      touched = touched || !world.collisionEvents().empty();
    }
    // The ground reaches from y = -1 to 0, so a centre below -1 has gone right through it.
    EXPECT_EQ(world.body(body)->position().y < -1.0f, c.fallsThrough);
    EXPECT_EQ(touched, !c.fallsThrough);
    // The two settings are independent: parting the layers does not mark the pair as ignored, and
    // ignoring the pair leaves the layers colliding.
    EXPECT_EQ(world.isCollisionIgnored(ball, ground), c.ignorePair);
    EXPECT_EQ(world.layersCollide(0, 11), !c.layersApart);
  }
}

TEST(PhysicsEvents, ContactNamesTheChildOfACompoundThatTouches) {
  PhysicsWorld world;
  const ColliderId ground = addStaticBox(world, {0, -0.5f, 0}, {10, 1, 10});
  BodyDesc desc;
  desc.position = {0, 0.6f, 0};
  const BodyId body = world.createBody(desc);
  ColliderDesc part;
  part.body = body;
  part.shape = ColliderShape::box(glm::vec3(0.4f), {0, 1.5f, 0});
  // The part that does not touch is created first, so an event that merely named the body's first
  // collider would fail below.
  const ColliderId top = world.createCollider(part);
  part.shape = ColliderShape::box(glm::vec3(1.0f), {0, 0, 0});
  const ColliderId bottom = world.createCollider(part);
  run(world, 40);
  ASSERT_EQ(world.collisionEvents().size(), 1u);
  const CollisionEvent& e = world.collisionEvents()[0];
  EXPECT_EQ(e.a, ground);
  EXPECT_EQ(e.b, bottom);
  EXPECT_NE(e.b, top);
  // The bottom cube has half height 0.5, so the body settles from 0.6 to 0.5 above the ground's
  // top.
  EXPECT_NEAR(world.body(body)->position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace engine
