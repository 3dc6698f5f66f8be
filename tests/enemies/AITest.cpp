#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SceneComponents.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

struct AITest : ::testing::Test {
  NpcWorld w;
  engine::LogCapture quiet;

  void placePlayer(glm::vec3 p) { w.player->transform().setPosition(p); }
  /// Until the soldier has watched for a while (perception starts a second after spawning, and
  /// the player cannot be heard in his first 2.5 s in the level).
  void settle() { w.run(3); }
};

TEST_F(AITest, ASoldierOffTheNavigationMeshSaysSoAndStaysPut) {
  engine::LogCapture log;
  GameObject& s = w.soldier("Lost", {300, 0, 0}, 0);
  w.run(1);
  EXPECT_TRUE(log.contains("NPC can't find Navmesh:"));
  placePlayer({300, 1, 5});  // right in front of it
  w.run(2);
  EXPECT_FALSE(ai(s).targetVisible);
  EXPECT_NEAR(s.transform().position().x, 300, 1e-4);
}

TEST_F(AITest, UnsilencedShotsAreHeardWithinListenRangeWhicheverWayItFaces) {
  struct Case {
    float distance;
    bool silenced;
    bool heard;
  };
  for (const Case& c : {Case{25, false, true}, Case{25, true, false}, Case{35, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.silenced ? " silenced" : ""));
    NpcWorld fresh(40);
    GameObject& s = fresh.soldier("Sentry", {0, 0, 0}, 0);  // faces +Z, the player is behind
    fresh.player->transform().setPosition({0, 1, -c.distance});
    fresh.run(3);
    EXPECT_FALSE(ai(s).heardPlayer);
    fresh.fire(c.silenced);
    fresh.run(0.5);
    EXPECT_EQ(ai(s).heardPlayer, c.heard);
    fresh.run(1);
    // A soldier that heard him goes to look; one that did not stands as it stood.
    EXPECT_EQ(glm::distance(s.transform().position(), glm::vec3(0)) > 0.5f, c.heard);
  }
}

TEST_F(AITest, ThePlayerBehindItsBackIsUnseenUntilHeShootsIt) {
  GameObject& s = w.soldier("Sentry", {0, 0, 0}, 0);
  placePlayer({0, 1, -10});
  settle();
  EXPECT_FALSE(ai(s).targetVisible);
  EXPECT_TRUE(ai(s).playerIsBehind);
  EXPECT_NEAR(s.transform().position().z, 0, 0.05);  // it never noticed

  // One hit and it knows where he is for a while, whichever way it faces.
  health(s).ApplyDamage(5, {0, 0, 1}, w.player->transform().position(), w.player, true, false, nullptr, 0);
  ai(s).CanSeeTarget();
  EXPECT_TRUE(ai(s).targetVisible);
  EXPECT_FALSE(ai(s).playerIsBehind);
}

TEST_F(AITest, SightGoesFromEyesToEyesAndWallsBlockIt) {
  struct Case {
    const char* what;
    float wallHeight;  // 0: no wall
    bool seen;
  };
  const Case cases[] = {{"open ground", 0, true}, {"a low wall", 1.2f, true}, {"a high wall", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld fresh;
    GameObject& s = fresh.soldier("Sentry", {0, 0, 0}, 0);
    fresh.player->transform().setPosition({0, 1, 12});
    if (c.wallHeight > 0) fresh.wall({0, c.wallHeight / 2, 6}, {4, c.wallHeight, 0.3f});
    fresh.run(1.5);
    ai(s).CanSeeTarget();
    EXPECT_EQ(ai(s).targetVisible, c.seen);
    EXPECT_EQ(ai(s).sightBlocked, !c.seen);
  }
}

// The game's own player stands with his feet at his position: soldiers look for his eyes (his
// camera, which follows his stance) and put their shots into his chest.
TEST(SoldierSightTest, ThePlayerIsSeenOverCoverUpToHisEyesAndShotInTheChest) {
  engine::LogCapture quiet;
  struct Case {
    const char* what;
    float wallHeight;
    bool crouched;
    bool seen;
    bool hit;  // by a shot without spread
  };
  const Case cases[] = {
      {"standing behind waist-high sandbags", 1.1f, false, true, true},
      {"standing behind a wall above his head", 2.5f, false, false, false},
      {"looking over a chest-high wall", 1.5f, false, true, false},
      {"crouching behind the chest-high wall", 1.5f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld w(25, PlayerBody::Template);
    ASSERT_NE(w.body, nullptr);
    w.player->transform().setPosition({0, 0, 10});
    w.wall({0, c.wallHeight / 2, 9}, {4, c.wallHeight, 0.3f});
    GameObject& s = w.soldier("Sentry", {0, 0, 0}, 0);
    auto* gun = s.getComponent<NPCAttack>();
    gun->inaccuracy = 0;  // every shot goes where it is aimed
    if (c.crouched) w.crouch();
    w.run(1.5);
    ai(s).CanSeeTarget();
    EXPECT_EQ(ai(s).targetVisible, c.seen);
    EXPECT_EQ(ai(s).sightBlocked, !c.seen);

    const float before = w.body->hitPoints;
    const double lastShot = gun->lastShotTime;
    if (!c.seen) {
      w.run(3);
      EXPECT_EQ(gun->lastShotTime, lastShot) << "it fired at a man it cannot see";
      EXPECT_EQ(w.body->hitPoints, before);
      continue;
    }
    if (!w.until([&] { return gun->lastShotTime != lastShot; }, 6)) {
      ADD_FAILURE() << "it never fired";
      continue;
    }
    // At his chest: under his eyes, over waist-high cover.
    const float aimHeight = gun->targetPos.y - w.player->transform().position().y;
    EXPECT_GT(aimHeight, 1.2f);
    EXPECT_LT(aimHeight, 1.6f);
    EXPECT_EQ(w.body->hitPoints < before, c.hit);
  }
}

TEST_F(AITest, BeingShotStretchesItsReachSixfoldForSixSeconds) {
  // The player stands on his own ground, far beyond the soldier's 30-unit reach.
  GameObject& s = w.soldier("Sentry", {0, 0, 0}, 0);
  placePlayer({0, 1, 170});
  w.wall({0, -0.5f, 170}, {4, 1, 4});
  settle();
  EXPECT_FALSE(ai(s).targetVisible);
  health(s).ApplyDamage(1, {0, 0, -1}, w.player->transform().position(), w.player, true, false, nullptr, 0);
  w.run(0.4);
  EXPECT_FLOAT_EQ(ai(s).attackRangeAmt, 180);
  EXPECT_EQ(ai(s).target.get(), w.player);
  EXPECT_TRUE(ai(s).targetVisible);
}

TEST_F(AITest, ASoldierThatSeesThePlayerTurnsToHimAndFires) {
  GameObject& s = w.soldier("Sentry", {0, 0, 0}, 90);  // side on to the player
  placePlayer({0, 1, 10});
  const float before = w.body->hitPoints;
  ASSERT_TRUE(w.until([&] { return w.body->hitPoints < before; }, 6));
  EXPECT_GT(glm::dot(s.transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
  EXPECT_EQ(ai(s).animState(), 3);
  EXPECT_NEAR(glm::distance(s.transform().position(), glm::vec3(0)), 0, 0.3);  // it stood to shoot
}

TEST_F(AITest, ItsFigureRaisesTheRifleTowardATargetAboveIt) {
  GameObject& s = w.soldier("Sentry", {0, 0, 0}, 0);
  auto* figure = s.getComponent<engine::SoldierFigure>();
  ASSERT_NE(figure, nullptr);
  w.run(1.5);
  EXPECT_NEAR(figure->aimPitch, 0, 1e-3);  // nobody in sight: level
  placePlayer({0, 5, 10});
  ASSERT_TRUE(w.until([&] { return ai(s).targetVisible; }, 6));
  w.run(1);
  EXPECT_GT(figure->aimPitch, 10);  // up at the man on the roof
}

struct GunTest : AITest {
  AI* brain = nullptr;
  NPCAttack* gun = nullptr;
  void SetUp() override {
    GameObject& s = w.soldier("Gunner", {0, 0, 0}, 0);
    w.run(1.5);
    brain = &ai(s);
    brain->stopAllRoutines();  // the test pulls the trigger
    gun = s.getComponent<NPCAttack>();
    brain->target = w.player;
    placePlayer({0, 1, 2});
  }
  /// Shots of one burst, counted as they leave the barrel.
  int burst() {
    w.run(0.3);
    gun->Fire();
    int shots = 1;
    double last = gun->lastShotTime;
    while (!gun->doneShooting) {
      w.frame();
      if (gun->lastShotTime != last) ++shots, last = gun->lastShotTime;
    }
    return shots;
  }
};

TEST_F(GunTest, ShotsHitTheAimPointUpCloseAndScatterFartherAndHurtOnceToTwiceTheDamage) {
  gun->damage = 10;
  gun->burstShots = 0;
  gun->randomShots = 0;
  const glm::vec3 aim(0, 1.5f, 2);
  struct Case {
    float distance;
    bool scatter;
  };
  for (const Case& c : {Case{2, false}, Case{10, true}}) {
    SCOPED_TRACE(c.distance);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
      w.run(0.2);
      brain->targetDistance = c.distance;
      brain->lastVisibleTargetPosition = aim;
      const float hp = w.body->hitPoints = 100;
      gun->Fire();
      const glm::vec3 off = gun->targetPos - aim;
      EXPECT_LE(std::max({std::abs(off.x), std::abs(off.y), std::abs(off.z)}), gun->inaccuracy + 1e-5f);
      moved |= glm::length(off) > 1e-4f;
      EXPECT_GE(gun->damageAmt, 10);
      EXPECT_LE(gun->damageAmt, 20);
      if (!c.scatter) {
        EXPECT_FLOAT_EQ(hp - w.body->hitPoints, gun->damageAmt);
      }
    }
    EXPECT_EQ(moved, c.scatter);
  }
}

TEST_F(GunTest, ABurstIsBurstShotsAndUpToRandomShotsMore) {
  brain->lastVisibleTargetPosition = {0, 1.5f, 2};
  brain->targetDistance = 2;
  gun->burstShots = 3;
  gun->randomShots = 2;
  bool extra[3] = {false, false, false};
  for (int i = 0; i < 30; ++i) {
    w.body->hitPoints = 100;
    const int shots = burst();
    ASSERT_GE(gun->randShotsAmt, 0);
    ASSERT_LE(gun->randShotsAmt, 2);
    EXPECT_EQ(shots, 3 + gun->randShotsAmt);
    extra[gun->randShotsAmt] = true;
  }
  EXPECT_TRUE(extra[0] && extra[1] && extra[2]);
  // A burst stops when its target is gone.
  gun->Fire();
  brain->target.reset();
  w.frame();
  EXPECT_TRUE(gun->doneShooting);
}

TEST_F(AITest, APatrolWalksItsRouteToTheEndAndBack) {
  GameObject& route = w.world.createObject("Route");
  for (float z : {0.0f, 6.0f, 12.0f}) w.world.createObject("Point", &route).transform().setPosition({8, 0, z});
  GameObject& s = w.soldier("Patrol", {8, 0, -3}, 0);
  placePlayer({60, 1, -60});  // nobody to interrupt the round
  ai(s).waypointGroup = &route;
  ai(s).walkOnPatrol = false;
  ai(s).SpawnNPC();
  std::vector<int> visits;
  for (int i = 0; i < 60 * 14 && visits.size() < 5; ++i) {
    w.frame();
    for (int p = 0; p < 3; ++p)
      if (glm::distance(s.transform().position(), glm::vec3(8, 0, 6.0f * p)) < 2.5f && (visits.empty() || visits.back() != p))
        visits.push_back(p);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(AITest, TheFriendlySoldierFollowsThePlayerAndObeysHisCommands) {
  GameObject& f = w.soldier("Buddy", {0, 0, 0}, 0, "soldier_friend");
  placePlayer({0, 1, 15});
  ASSERT_TRUE(w.until([&] { return ai(f).animState() == 2; }, 3));  // far off: it runs
  ASSERT_TRUE(w.until([&] { return glm::distance(f.transform().position(), glm::vec3(0, 0, 15)) < 3.2f; }, 8));
  EXPECT_FALSE(ai(f).targetVisible);  // he is no target of his own side

  ai(f).CommandNPC();  // stay
  placePlayer({10, 1, 15});
  w.run(3);
  EXPECT_LT(glm::distance(f.transform().position(), glm::vec3(0, 0, 15)), 3.2f);
  ai(f).CommandNPC();  // follow again, then sent to a point to watch from
  w.registry->MoveFolowingNpcs({-8, 0, 4});
  EXPECT_FALSE(ai(f).followPlayer);
  EXPECT_TRUE(w.until([&] { return glm::distance(f.transform().position(), glm::vec3(-8, 0, 4)) < 2.6f; }, 12));
}

TEST_F(AITest, SoldiersOfOtherSidesFindAndFightEachOther) {
  GameObject& enemy = w.soldier("Enemy", {0, 0, 0}, 0);
  GameObject& buddy = w.soldier("Buddy", {0, 0, 10}, 180, "soldier_friend");
  placePlayer({60, 1, -60});  // out of everybody's reach
  ai(buddy).followPlayer = false;
  w.frame();
  health(enemy).hitPoints = 20;
  ASSERT_TRUE(w.until([&] { return health(enemy).hitPoints <= 0; }, 12));
  EXPECT_EQ(w.kills(), 1);  // an enemy killed by the friendly soldier still counts
}

}  // namespace
