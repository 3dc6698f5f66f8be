/*
 * Measures what explosions do to dummies, soldiers, the player and other explosives around them.
 * The tests place targets at known distances, set off an explosive through ApplyDamage, run the
 * world for a moment and compare the hit points lost with a linear falloff, from 200 at the centre
 * to 0 at 7 units. Harm to the targets is read after time has run, not right after the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/player/GrenadeTestWorld.h"

using namespace grenade_test;
using npc_test::health;

namespace {

struct GrenadeBlastTest : ::testing::Test {
  GrenadeWorld w;
  engine::LogCapture quiet;
  // A hit of 1000 sets the grenade off, and 0.3 s is enough for its blast to reach the targets,
  // though not for the blast of a barrel that it sets off in turn.
  void blowUp(GameObject& g) {
    g.getComponent<ExplosiveObject>()->ApplyDamage(1000);
    w.run(0.3);
  }
};

TEST_F(GrenadeBlastTest, DamageFallsOffWithDistanceToNothingAtTheRadius) {
  struct Case {
    float distance;
    float damage;
  };
  // At 0.5 units 200 * (1 - 0.5 / 7) gives 185.7, 3.5 is half the radius and gives 100, 6.5 gives
  // 14.3, and the edge itself gives nothing.
  const Case cases[] = {{0.5f, 200 * (1 - 0.5f / 7)}, {3.5f, 100}, {6.5f, 200 * 0.5f / 7}, {7, 0}, {9, 0}};
  GameObject& g = w.grenade({0, 0.5f, 0}, 99);
  std::vector<ExplosiveObject*> dummies;
  for (int i = 0; i < 5; ++i) {
    const float a = glm::radians(72.0f * i);  // spread around it so none shields another
    dummies.push_back(&w.dummy({std::sin(a) * cases[i].distance, 0.5f, std::cos(a) * cases[i].distance}));
  }
  blowUp(g);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].distance);
    EXPECT_NEAR(GrenadeWorld::taken(*dummies[i]), cases[i].damage, 0.01);
  }
}

TEST_F(GrenadeBlastTest, ThePlayerOneUnitFromHisOwnGrenadeTakesAbout171AndCoverSavesADummy) {
  w.player->transform().setPosition({1, 0.5f, 0});
  w.body->hitPoints = 1000;
  ExplosiveObject& covered = w.dummy({0, 0.5f, 3});
  // The wall stands halfway between the grenade and the dummy, which would lose 200 * 4 / 7 = 114
  // in the open.
  w.wall({0, 1, 1.5f}, {2, 2, 0.2f});
  GameObject& g = w.grenade({0, 0.5f, 0}, 99);
  blowUp(g);
  EXPECT_NEAR(1000 - w.body->hitPoints, 200 * 6.0f / 7, 0.01);
  EXPECT_EQ(GrenadeWorld::taken(covered), 0);
}

TEST_F(GrenadeBlastTest, ASoldierIsHurtOnceByTheBlastNotOncePerBodyPart) {
  GameObject& near = w.soldier("Near", {0, 0, 2}, 0);
  GameObject& tough = w.soldier("Tough", {5, 0, 0}, 0);
  w.frame();
  health(tough).hitPoints = 1000;
  GameObject& g = w.grenade({0, 0.5f, 0}, 99);
  blowUp(g);
  EXPECT_TRUE(health(near).ragdollActive);
  EXPECT_EQ(w.kills(), 1);
  // The largest damage that one body part could get by its distance. A loss added up over the
  // parts would exceed it, so staying within it shows that the blast counted once.
  float best = 0;
  for (const char* part : {"Hips", "Chest", "Head", "ThighL", "ShinL", "ThighR", "ShinR", "ForearmL"})
    best = std::max(best, 200 * std::clamp(1 - glm::distance(tough.findChild(part)->transform().position(),
                                                              glm::vec3(0, 0.5f, 0)) / 7, 0.0f, 1.0f));
  const float lost = 1000 - health(tough).hitPoints;
  EXPECT_GT(lost, 0);
  EXPECT_LE(lost, best + 1e-3f);
  // Its limp body was thrown by the blast.
  EXPECT_GT(glm::length(near.findChild("Chest")->getComponent<engine::Rigidbody>()->velocity()), 1);
}

TEST_F(GrenadeBlastTest, ADetonatedExplosiveOnlyLosesHitPointsWhenHitAgain) {
  ExplosiveObject& target = w.dummy({3.5f, 0.5f, 0});
  GameObject& barrel = w.world.createObject("Barrel");
  barrel.addComponent<engine::BoxCollider>().size = {0.6f, 1, 0.6f};
  barrel.transform().setPosition({0, 0.5f, 0});
  auto& e = barrel.addComponent<ExplosiveObject>();
  w.frame();
  // The hit points go from 100 to 40, -20 and then -50. The dummy at half the radius loses 100,
  // where a second blast would make it 200.
  e.ApplyDamage(60);
  EXPECT_FALSE(e.detonated);
  e.ApplyDamage(60);
  EXPECT_TRUE(e.detonated);
  e.ApplyDamage(30);
  EXPECT_FLOAT_EQ(e.hitPoints, -50);
  w.run(1);
  EXPECT_NEAR(GrenadeWorld::taken(target), 100, 0.01);  // one blast
}

TEST_F(GrenadeBlastTest, ATanksExplosiveCountsOneKillHoweverOftenItIsHit) {
  GameObject& tank = w.world.createObject("Tank");
  tank.transform().setPosition({10, 0, 10});
  GameObject& core = w.world.createObject("Fuel", &tank);
  core.addComponent<engine::BoxCollider>().size = glm::vec3(1);
  auto& e = core.addComponent<ExplosiveObject>();
  e.tankTransform = &tank;
  e.isTank = true;
  w.frame();
  engine::Ref<GameObject> tankRef(&tank);
  // The explosive is gone by the end (returned to its pool), so it is only looked at through a
  // checked reference while it lives.
  engine::Ref<ExplosiveObject> explosive(&e);
  // With 100 hit points the second hit of 80 already destroys it; the other three must not add
  // kills.
  for (int i = 0; i < 5; ++i) e.ApplyDamage(80);
  EXPECT_FALSE(tank.activeSelf());
  EXPECT_EQ(w.kills(), 1);
  bool blastWentOff = false;
  for (int frame = 0; frame < 66; ++frame) {
    w.frame();
    if (ExplosiveObject* alive = explosive.get()) blastWentOff = blastWentOff || alive->audioPlayed;
  }
  EXPECT_FALSE(tankRef);
  EXPECT_EQ(w.kills(), 1);
  EXPECT_TRUE(blastWentOff);  // its own blast still went off
}

TEST_F(GrenadeBlastTest, ABlastSetsOffTheExplosivesItReaches) {
  GameObject& barrel = w.world.createObject("Barrel");
  barrel.addComponent<engine::BoxCollider>().size = {0.6f, 1, 0.6f};
  barrel.transform().setPosition({2, 0.5f, 0});
  auto& prop = barrel.addComponent<ExplosiveObject>();
  ExplosiveObject& far = w.dummy({8, 0.5f, 0});  // beyond the grenade, within the barrel's reach
  GameObject& g = w.grenade({0, 0.5f, 0}, 99);
  blowUp(g);
  EXPECT_TRUE(prop.detonated);
  // The barrel has been set off, but its own blast is still to come. The dummy stands 6 units from
  // it and will lose 200 * 1 / 7 = 28.6.
  EXPECT_EQ(GrenadeWorld::taken(far), 0);
  w.run(0.3);
  EXPECT_NEAR(GrenadeWorld::taken(far), 200 * 1.0f / 7, 0.01);
}

}  // namespace
