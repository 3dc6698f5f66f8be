// A living soldier's limbs are animated kinematic bodies: they make no broadphase pairs with other
// soldiers' bodies (alive or fallen), and the crowd costs Bullet nothing for them. Once he dies
// they are real: his ragdoll lies on the floor, against the living soldiers' capsules and on the
// other fallen ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

std::vector<engine::ColliderId> limbs(GameObject& soldier) {
  std::vector<engine::ColliderId> out;
  for (const char* name : {"Hips", "Chest", "Head", "ForearmL", "ShinR"})
    if (GameObject* part = soldier.findChild(name))
      if (auto* c = part->getComponent<engine::Collider>()) out.push_back(c->id());
  return out;
}

struct SoldierRagdollPairs : ::testing::Test {
  NpcWorld w;
  engine::LogCapture quiet;
  // Three soldiers shoulder to shoulder, close enough for their limbs' boxes to overlap.
  GameObject& a = w.soldier("A", {0, 0, 5}, 180);
  GameObject& b = w.soldier("B", {0.5f, 0, 5}, 180);
  GameObject& c = w.soldier("C", {-0.5f, 0, 5}, 180);

  void kill(GameObject& s) {
    LocationDamage& p = part(s, "Chest");
    p.ApplyDamage(1000, glm::vec3(0, 0, 1), w.player->transform().position(), w.gun->gameObject().parent(), true, false);
  }
  bool anyPair(const std::vector<engine::ColliderId>& x, const std::vector<engine::ColliderId>& y) {
    for (engine::ColliderId i : x)
      for (engine::ColliderId j : y)
        if (w.physics.world().mayTouch(i, j)) return true;
    return false;
  }
  engine::ColliderId floor() { return w.world.find("Floor")->getComponent<engine::Collider>()->id(); }
  engine::ColliderId capsule(GameObject& s) { return s.getComponent<engine::CapsuleCollider>()->id(); }
};

TEST_F(SoldierRagdollPairs, LivingLimbsPairWithNoOtherSoldierAndFallenOnesWithTheWorld) {
  w.frame();
  ASSERT_EQ(limbs(a).size(), 5u);
  EXPECT_FALSE(anyPair(limbs(a), limbs(b))) << "living with living";

  kill(a);
  w.frame();
  ASSERT_TRUE(health(a).ragdollActive);
  EXPECT_FALSE(anyPair(limbs(a), limbs(b))) << "fallen with a living soldier's limbs";
  EXPECT_TRUE(anyPair(limbs(a), {capsule(b)})) << "fallen with a living soldier's capsule";
  EXPECT_TRUE(anyPair(limbs(a), {floor()})) << "fallen with the floor";

  kill(c);
  w.frame();
  EXPECT_TRUE(anyPair(limbs(a), limbs(c))) << "fallen with fallen";
  EXPECT_FALSE(anyPair(limbs(c), limbs(b))) << "the second fallen with the living";
}

// What the pairs say is what Bullet does: the fallen soldier, whose ragdoll now pairs with the
// world, comes to rest on the floor.
TEST_F(SoldierRagdollPairs, TheFallenComeToRestOnTheFloor) {
  w.frame();
  kill(a);
  w.run(3);
  const float hipsY = a.findChild("Hips")->transform().position().y;
  EXPECT_GT(hipsY, -0.1f) << "through the floor";
  EXPECT_LT(hipsY, 0.6f) << "still standing";
}

}  // namespace
