// A soldier's ragdoll starts from the pose he died in and takes the shot: soldiers killed
// while doing different things do not fall from one and the same pose.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/DogFigure.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

// A part's place in the soldier's own frame (x to his right, z ahead of him).
glm::vec3 local(GameObject& soldier, const char* name) {
  return soldier.transform().inverseTransformPoint(soldier.findChild(name)->transform().position());
}

// How far apart two parts' frames are turned, in degrees.
float turnBetween(GameObject& a, GameObject& b) {
  const glm::quat r = glm::inverse(a.transform().rotation()) * b.transform().rotation();
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(r.w))));
}

struct RagdollPoseTest : ::testing::Test {
  NpcWorld w;
  engine::LogCapture quiet;  // the level bookkeeping runs without its HUD

  // A soldier held in one animator state: his AI is switched off so nothing else drives it.
  GameObject& soldierIn(const char* name, glm::vec3 at, int animState) {
    GameObject& s = w.soldier(name, at, 180);  // facing the player
    ai(s).setEnabled(false);
    s.getComponent<engine::Animator>()->setInteger("AnimState", animState);
    return s;
  }
  void shootChest(GameObject& s) {
    LocationDamage& chest = part(s, "Chest");
    const glm::vec3 from = w.player->transform().position();
    chest.ApplyDamage(150, glm::normalize(chest.transform().position() - from), from, w.gun->gameObject().parent(),
                      true, false);
  }
};

TEST_F(RagdollPoseTest, ASoldierFallsFromThePoseHeDiedIn) {
  GameObject& idle = soldierIn("Idle", {-3, 0, 0}, 0);
  GameObject& aiming = soldierIn("Aiming", {0, 0, 0}, 3);
  GameObject& walking = soldierIn("Walking", {3, 0, 0}, 1);
  w.run(0.7);
  for (GameObject* s : {&idle, &aiming, &walking}) shootChest(*s);
  ASSERT_TRUE(health(aiming).ragdollActive);

  // At the moment of death, before the first physics step: the aiming soldier's support hand
  // is out on the handguard and the rifle at his shoulder, the walking one is mid-stride.
  EXPECT_GT(local(aiming, "ForearmL").z, 0.2f);
  EXPECT_GT(local(aiming, "Rifle").y, 1.3f);
  EXPECT_GT(std::abs(local(walking, "ThighL").z - local(walking, "ThighR").z), 0.08f);
  float apart = 0;
  for (const char* name : {"ForearmL", "ForearmR", "Rifle", "ThighL", "ShinR"})
    apart = std::max(apart, glm::distance(local(idle, name), local(aiming, name)));
  EXPECT_GT(apart, 0.2f) << "two soldiers in different stances fell from the same pose";
}

TEST_F(RagdollPoseTest, TheShotPushesTheBodyItHit) {
  GameObject& shot = soldierIn("Shot", {-2, 0, 0}, 0);
  GameObject& fell = soldierIn("Fell", {2, 0, 0}, 0);
  w.run(0.5);
  shootChest(shot);  // the player stands at −z: the shot goes along +z
  health(fell).ApplyDamage(150, {0, 0, 1}, w.player->transform().position(), w.player, true, false, nullptr, 0);
  const float shotZ = shot.findChild("Chest")->transform().position().z;
  const float fellZ = fell.findChild("Chest")->transform().position().z;
  w.run(0.4);
  const float pushed = shot.findChild("Chest")->transform().position().z - shotZ;
  const float dropped = fell.findChild("Chest")->transform().position().z - fellZ;
  EXPECT_GT(pushed, 0.15f);
  EXPECT_GT(pushed, dropped + 0.1f) << "a body killed with no part hit falls the same way";
}

TEST_F(RagdollPoseTest, ItsJointsHoldThePoseItDiedInInsteadOfSnappingToTheRestPose) {
  GameObject& s = soldierIn("Aiming", {0, 0, 0}, 3);
  w.run(0.7);
  shootChest(s);
  const std::pair<const char*, const char*> joints[] = {
      {"Hips", "Chest"}, {"Chest", "Head"}, {"Chest", "UpperArmL"}, {"UpperArmL", "ForearmL"},
      {"Chest", "UpperArmR"}, {"UpperArmR", "ForearmR"}, {"ThighL", "ShinL"}};
  std::vector<float> atDeath;
  for (const auto& [a, b] : joints) atDeath.push_back(turnBetween(*s.findChild(a), *s.findChild(b)));
  for (int i = 0; i < 4; ++i) w.frame();
  for (std::size_t i = 0; i < std::size(joints); ++i)
    EXPECT_NEAR(turnBetween(*s.findChild(joints[i].first), *s.findChild(joints[i].second)), atDeath[i], 8.0f)
        << joints[i].first << " to " << joints[i].second;
}

TEST_F(RagdollPoseTest, ADogFallsOntoTheSideTheShotPushesItTo) {
  for (float from : {-1.0f, 1.0f}) {  // shot from its left, from its right
    SCOPED_TRACE(from);
    NpcWorld fresh;
    engine::LogCapture mute;
    GameObject& dog = fresh.soldier("Rex", {0, 0, 0}, 0, "dog_enemy");
    ai(dog).setEnabled(false);
    fresh.run(0.3);
    const glm::vec3 right = dog.transform().right();
    LocationDamage& body = part(dog, "Body");
    const glm::vec3 gun = body.transform().position() + right * (6 * from);
    body.ApplyDamage(500, glm::normalize(body.transform().position() - gun), gun, fresh.player, false, false);
    fresh.frame();
    engine::DogFigure* corpse = fresh.world.findObjectOfType<engine::DogFigure>();
    ASSERT_NE(corpse, nullptr);
    ASSERT_TRUE(corpse->dead);
    fresh.run(1);
    // Lying, its body is off to the side away from the gun, in its own frame.
    const engine::DogBones lying = engine::computeDogBones(corpse->pose());
    EXPECT_LT(glm::vec3(bone(lying, engine::DogBone::Body)[3]).x * from, -0.1f);
  }
}

}  // namespace
