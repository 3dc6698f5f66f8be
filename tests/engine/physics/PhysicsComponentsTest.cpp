/*
 * Drives physics through components on game objects: a test builds objects, runs whole frames,
 * then checks transforms, recorded callbacks or query results. The fixture installs the physics
 * layer and then lays a wide ground whose top is at y = 0, so resting heights can be worked out
 * from half sizes. Callbacks are kept in order as short strings naming the other object, which
 * lets one comparison check both what was reported and how often. Some checks run no frame after a
 * change, and so require queries and collider handles to reflect it at once.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct Listener : Component {
  std::vector<std::string> heard;
  void onTriggerEnter(Collider& c) override { heard.push_back("enter " + c.gameObject().name()); }
  void onTriggerExit(Collider& c) override { heard.push_back("exit " + c.gameObject().name()); }
  void onCollisionEnter(const Collision& c) override { heard.push_back("hit " + c.gameObject->name()); }
};

struct PhysicsComponents : ::testing::Test {
  World world;
  // Members are initialised in declaration order: the world must exist before physics is installed
  // in it, and the ground is created after that.
  PhysicsLayer& physics = installPhysics(world);
  GameObject& ground = world.createObject("Ground");
  PhysicsComponents() {
    ground.setTag("Stone");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {50, 1, 50};
  }
  void seconds(float s) {
    // The cast drops any part of a frame; 0.05 s gives 3 frames and 0.2 s gives 12.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.runFrame(1.f / 60);
  }
  GameObject& crate(const std::string& name, glm::vec3 at) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>();
    o.addComponent<Rigidbody>();
    return o;
  }
};

TEST_F(PhysicsComponents, DynamicBodyDrivesItsObjectAndReportsTheLanding) {
  GameObject& box = crate("Crate", {0, 3, 0});
  auto& ears = box.addComponent<Listener>();
  seconds(2);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
  // The crate lies on the ground for the rest of the two seconds, so a single entry shows that
  // resting contact does not repeat the enter callback.
  EXPECT_EQ(ears.heard, (std::vector<std::string>{"hit Ground"}));
  // Writing the transform teleports the body.
  box.transform().setPosition({5, 3, 0});
  seconds(0.05f);
  EXPECT_NEAR(box.transform().position().x, 5, 0.01f);
  // Three frames of falling bring it only slightly below 3, which shows that the moved body is
  // still simulated.
  EXPECT_LT(box.transform().position().y, 3);
}

TEST_F(PhysicsComponents, TriggersTellBothSidesAndHidingGivesNoExit) {
  GameObject& zone = world.createObject("Zone");
  zone.transform().setPosition({0, 1, 0});
  zone.addComponent<BoxCollider>().isTrigger = true;
  zone.getComponent<BoxCollider>()->size = {4, 2, 4};
  auto& zoneEars = zone.addComponent<Listener>();
  GameObject& box = crate("Crate", {0, 6, 0});
  auto& boxEars = box.addComponent<Listener>();
  seconds(2);
  EXPECT_EQ(zoneEars.heard, (std::vector<std::string>{"enter Crate"}));
  // The crate goes on to hit the ground inside the zone, so only its first entry is compared.
  EXPECT_EQ(boxEars.heard.front(), "enter Zone");
  box.setActive(false);
  seconds(0.2f);
  EXPECT_EQ(zoneEars.heard.size(), 1u);
  box.setActive(true);
  seconds(0.2f);
  EXPECT_EQ(zoneEars.heard.back(), "enter Crate");
  // Still active, the crate now leaves the zone, which reaches only 2 units from its centre in x,
  // so this time an exit is due.
  box.transform().setPosition({20, 0.5f, 0});
  seconds(0.2f);
  EXPECT_EQ(zoneEars.heard.back(), "exit Crate");
}

TEST_F(PhysicsComponents, QueriesReturnComponentsWithSurfaceTagsAndHonourMasks) {
  GameObject& wall = world.createObject("Wall");
  wall.setTag("Metal");
  wall.setLayer(8);
  wall.transform().setPosition({0, 1, 10});
  wall.addComponent<BoxCollider>().size = {4, 2, 1};
  // No frame has run since the wall was built, so the query itself must take in the new collider
  // and its size. The wall's near face is at z = 10 - 0.5 = 9.5.
  auto hit = physics.raycast({0, 1, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), &wall);
  EXPECT_EQ(hit->tag, "Metal");
  EXPECT_NEAR(hit->distance, 9.5f, 0.01f);
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, 100, ~(1u << 8)));
  // The sphere reaches down to y = 0.7, clear of the ground, so the wall is the only collider
  // counted.
  EXPECT_EQ(physics.overlapSphere({0, 1.5f, 10}, 0.8f).size(), 1u);
  // A capsule standing where the wall is has no room.
  EXPECT_TRUE(physics.checkCapsule({0, 0.5f, 10}, {0, 1.5f, 10}, 0.3f));
  wall.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, 100));
}

TEST_F(PhysicsComponents, FrozenRotationWalkerMovedByVelocityChanges) {
  GameObject& walker = world.createObject("Walker");
  walker.transform().setPosition({0, 1, 0});
  auto& capsule = walker.addComponent<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 2;
  auto& body = walker.addComponent<Rigidbody>();
  body.freezeRotation = true;
  seconds(0.5f);
  for (int i = 0; i < 60; ++i) {
    // The change is the target velocity minus the current one, so speed settles at 3 instead of
    // building up. A velocity of (2.9, y, 0.1) gets (0.1, 0, -0.1); the zero in y leaves falling
    // to gravity.
    body.AddForce(glm::vec3(3, 0, 0) - glm::vec3(body.velocity().x, 0, body.velocity().z), ForceMode::VelocityChange);
    world.runFrame(1.f / 60);
  }
  EXPECT_NEAR(walker.transform().position().x, 3, 0.3f);
  EXPECT_NEAR(walker.transform().eulerAngles().x, 0, 0.1f);
  EXPECT_NEAR(walker.transform().eulerAngles().z, 0, 0.1f);
  capsule.setHeight(1);  // crouching
  // The handle's shape is read without a frame in between, so setHeight has to pass the new height
  // on at once.
  EXPECT_NEAR(capsule.handle()->shape().height, 1, 1e-4f);
}

}  // namespace
