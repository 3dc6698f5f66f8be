// Enemy fire the player can see and feel: the enemy bullet and the straight-flying bullet from
// their templates, the enemy gun's muzzle flash, and a soldier's shot with its tracer and flash.
#include <gtest/gtest.h>

#include "enemies/EnemyGunMuzzelController.h"
#include "enemies/EnemyProjectiles.h"
#include "engine/core/Log.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

struct EnemyFireTest : ::testing::Test {
  NpcWorld w;
  engine::LogCapture quiet;

  EnemyFireTest() { w.player->transform().setPosition({0, 1, 0}); }
  /// A template made at a point, facing along a direction.
  GameObject* fired(const char* templateName, glm::vec3 at, glm::vec3 toward) {
    const glm::vec3 d = glm::normalize(toward - at);
    return w.world.instantiate(templateName, at, glm::quatLookAtLH(d, glm::vec3(0, 1, 0)));
  }
  float hp() const { return w.body->hitPoints; }
};

TEST_F(EnemyFireTest, AnEnemyBulletOnThePlayerHurtsHimAtOnceAndAgainWhenItFliesIntoHim) {
  struct Case {
    const char* what;
    glm::vec3 toward;
    float atOnce, inTheEnd;
  };
  const Case cases[] = {{"fired at him", {0, 1, 0}, 10, 20}, {"fired past him", {3, 1, 0}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.body->hitPoints = 100;
    engine::Ref<GameObject> bullet = fired("enemy_bullet", {0, 1, 12}, c.toward);
    ASSERT_TRUE(bullet);
    EXPECT_FLOAT_EQ(100 - hp(), c.atOnce);
    w.run(1);
    EXPECT_FLOAT_EQ(100 - hp(), c.inTheEnd);
    // Into him it is gone at once; past him it flies on until its life ends.
    EXPECT_EQ(static_cast<bool>(bullet), c.inTheEnd == 0);
    w.run(2.5);
    EXPECT_FALSE(bullet);
  }
  // Its damage can be set by whoever fires it.
  w.body->hitPoints = 100;
  GameObject* set = w.world.instantiate("enemy_bullet", {0, 1, 40}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(set, nullptr);
  set->getComponent<EnemyBullet>()->SetDamageBullet(3);
  set->transform().setRotation(glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
  set->getComponent<engine::Rigidbody>()->setVelocity({0, 0, -60});
  w.run(1.2);
  EXPECT_FLOAT_EQ(100 - hp(), 3);
}

TEST_F(EnemyFireTest, AnEnemyBulletEndsAtTheFirstWallInItsWay) {
  // Cover works: a wall between the gun and the player takes the bullet, whether it stands close
  // to the gun or right in front of him.
  const float walls[] = {9, 1.4f};
  for (float z : walls) {
    SCOPED_TRACE(z);
    NpcWorld fresh;
    fresh.player->transform().setPosition({0, 1, 0});
    fresh.wall({0, 1, z}, {3, 3, 0.3f});
    fresh.body->hitPoints = 100;
    const glm::vec3 from{0, 1, 12};
    engine::Ref<GameObject> bullet =
        fresh.world.instantiate("enemy_bullet", from, glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(bullet);
    fresh.run(1);
    EXPECT_EQ(fresh.body->hitPoints, 100);
    EXPECT_FALSE(bullet);
  }
}

TEST_F(EnemyFireTest, AStraightBulletHurtsThePlayerItHitsAndVanishesHarmlesslyOnAWall) {
  w.wall({8, 1, 0}, {0.6f, 3, 3});
  struct Case {
    const char* what;
    glm::vec3 from, toward;
    float damage;
  };
  const Case cases[] = {{"at the player", {0, 1, 8}, {0, 1, 0}, 5}, {"at a wall", {14, 1, 0}, {8, 1, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.body->hitPoints = 100;
    engine::Ref<GameObject> bullet = fired("bullet_normal", c.from, c.toward);
    ASSERT_TRUE(bullet);
    w.run(0.3);
    EXPECT_FLOAT_EQ(100 - hp(), c.damage);
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(bullet->activeSelf()) << "it flew on after the hit";
  }
}

TEST_F(EnemyFireTest, AStraightBulletFliesAtItsSpeedAndIsGoneAtTheEndOfItsLife) {
  engine::Ref<GameObject> bullet = fired("bullet_normal", {0, 1, 5}, {0, 1, 10});
  ASSERT_TRUE(bullet);
  w.run(0.5);
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(bullet->transform().position().z, 5 + 100 * 0.5f, 100 / 60.0f + 0.01f);
  w.run(1.4);
  EXPECT_TRUE(bullet) << "gone before its life time of 2 s";
  w.run(0.2);
  EXPECT_FALSE(bullet);
}

TEST_F(EnemyFireTest, AMuzzleFlashHidesItselfATenthOfASecondAfterEachShowing) {
  GameObject* flash = w.world.instantiate("enemy_muzzle_flash", {0, 1, 5}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->activeSelf());
  flash->setActive(true);
  w.run(0.06);
  EXPECT_TRUE(flash->activeSelf());
  w.run(0.06);
  EXPECT_FALSE(flash->activeSelf());
  // Shown again while still up, it stays its full time from the second showing.
  flash->setActive(true);
  w.run(0.06);
  flash->setActive(false);
  flash->setActive(true);
  w.run(0.07);
  EXPECT_TRUE(flash->activeSelf()) << "the first showing's hide still came";
  w.run(0.05);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(EnemyFireTest, ASoldiersShotDrawsATracerFromItsMuzzleAndShowsItsFlash) {
  auto* render = w.world.service<engine::RenderLayer>();
  ASSERT_NE(render, nullptr);
  GameObject& s = w.soldier("Gunner", {0, 0, 12}, 180);
  NPCAttack* gun = s.getComponent<NPCAttack>();
  GameObject* flash = s.findChild("Muzzle/Flash");
  ASSERT_NE(flash, nullptr);
  ASSERT_TRUE(w.until([&] { return gun->shotsFired > 0; }, 6));
  EXPECT_GT(render->tracerCount(), 0u);
  EXPECT_TRUE(flash->activeSelf());
  const glm::vec3 muzzle = s.findChild("Muzzle")->transform().position();
  EXPECT_LT(glm::distance(gun->tracerStart, muzzle), 1e-3f);
  EXPECT_LT(glm::distance(gun->tracerEnd, w.player->transform().position()), 1.0f);
  w.run(0.5);
  EXPECT_FALSE(flash->activeSelf());
}

}  // namespace
