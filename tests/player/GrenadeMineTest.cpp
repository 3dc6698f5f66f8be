/*
 * Checks a mine built from two cooperating `MineExplosion` components: one on the body, which
 * deals the blast, and one on a child trigger sphere, which supplies the radius and senses what
 * enters. The fixture builds both and runs one frame, after which each test sets the mine off by a
 * falling crate or by damage.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "player/MineExplosion.h"
#include "tests/player/GrenadeTestWorld.h"

using namespace grenade_test;

namespace {

struct GrenadeMineTest : ::testing::Test {
  GrenadeWorld w;
  engine::LogCapture quiet;
  MineExplosion* mine = nullptr;
  MineExplosion* sphere = nullptr;
  engine::Ref<GameObject> mineObject;

  void SetUp() override {
    GameObject& m = w.world.createObject("Mine");
    m.transform().setPosition({0, 0.8f, 0});  // it settles onto the ground
    m.addComponent<engine::BoxCollider>().size = {0.3f, 0.08f, 0.3f};
    mine = &m.addComponent<MineExplosion>();
    GameObject& s = w.world.createObject("Radius", &m);
    auto& trigger = s.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1;
    sphere = &s.addComponent<MineExplosion>();
    sphere->isRadiusCollider = true;
    mineObject = &m;
    // Both components start in this frame; the radius and the resting height are read after it.
    w.frame();
  }
};

TEST_F(GrenadeMineTest, ItSettlesOntoTheGroundAndTakesItsRadiusFromItsSphere) {
  EXPECT_NEAR(mine->transform().position().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(mine->radius, 1);
}

TEST_F(GrenadeMineTest, SteppingInBeepsThenDealsFullDamageWithinOneAndAHalfRadii) {
  // With radius 1 the blast reaches 1.5: this dummy at 1.3 is inside, the one at 1.9 outside.
  ExplosiveObject& near = w.dummy({1.3f, 0.3f, 0});
  ExplosiveObject& far = w.dummy({-1.9f, 0.3f, 0});
  GameObject& crate = w.world.createObject("Crate");
  crate.transform().setPosition({0, 2.5f, -0.8f});  // lands inside the sphere, clear of the blast lines
  crate.addComponent<engine::BoxCollider>().size = glm::vec3(0.3f);
  crate.addComponent<engine::Rigidbody>();
  ASSERT_TRUE(w.until([&] { return mine->detonated; }, 2));
  EXPECT_TRUE(mine->triggered);
  EXPECT_EQ(GrenadeWorld::taken(near), 0);  // the beep comes first
  w.run(0.3);
  EXPECT_FLOAT_EQ(GrenadeWorld::taken(near), 200);
  EXPECT_EQ(GrenadeWorld::taken(far), 0);
  w.frame();
  EXPECT_FALSE(mineObject);
}

TEST_F(GrenadeMineTest, AShotSetsItOffWithoutTheBeepAndOnlyOnce) {
  ExplosiveObject& near = w.dummy({1.3f, 0.3f, 0});
  mine->ApplyDamage(1);
  // Damage to the sphere counts as another hit on the same mine; a second blast would raise the
  // total past 200.
  sphere->ApplyDamage(1);
  EXPECT_TRUE(mine->detonated);
  EXPECT_FALSE(mine->triggered);
  w.run(0.5);
  EXPECT_FLOAT_EQ(GrenadeWorld::taken(near), 200);
}

}  // namespace
