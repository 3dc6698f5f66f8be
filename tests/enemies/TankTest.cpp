// The tank from its template against the player's grenades: a grenade going off against its
// side takes its hit points at once, it blows up, leaves a blackened wreck and counts one kill
// however often the wreck is hit after; one going off farther off leaves it standing, hurt.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "enemies/CannonBullet.h"
#include "enemies/TankAIController.h"
#include "player/ExplosiveObject.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

struct TankGrenadeCase {
  const char* name;
  glm::vec3 grenadeAt;  // the tank stands at (0, 0, 10)
  bool destroyed;
};

class TankGrenade : public ::testing::TestWithParam<TankGrenadeCase> {};

TEST_P(TankGrenade, AGrenadeCloseEnoughDestroysTheTankLeavingItsWreckAndOneKill) {
  const TankGrenadeCase& c = GetParam();
  NpcWorld w{40};
  engine::LogCapture quiet;
  w.player->transform().setPosition({0, 1, -30});
  GameObject& tank = w.soldier("Tank", {0, 0, 10}, 0, "tank_enemy");
  engine::Ref<GameObject> alive = &tank;
  engine::Ref<ExplosiveObject> hull = tank.findChild("Hull")->getComponent<ExplosiveObject>();
  ASSERT_TRUE(hull);
  w.run(0.2);
  GameObject* grenade = w.world.instantiate("grenade", c.grenadeAt, glm::quat(1, 0, 0, 0));
  ASSERT_NE(grenade, nullptr);
  auto* charge = grenade->getComponent<ExplosiveObject>();
  charge->ApplyDamage(charge->hitPoints + 1);
  w.run(0.3);
  // Hits just after it blew up are no second kill.
  if (c.destroyed && hull) hull->ApplyDamage(500);
  w.run(1.2);

  EXPECT_EQ(!alive, c.destroyed);
  GameObject* wreck = w.world.find("TankWreck");
  EXPECT_EQ(wreck != nullptr, c.destroyed);
  EXPECT_EQ(w.kills(), c.destroyed ? 1 : 0);
  if (!c.destroyed) {
    ASSERT_TRUE(hull);
    EXPECT_LT(hull->hitPoints, 100.0f) << "the blast did not reach it";
    return;
  }
  ASSERT_NE(wreck, nullptr);
  // Nothing of the intact tank is left standing beside its wreck, not even the part that blew up.
  for (const char* part : {"Hull/HullBody", "Tank/Body/HullBody", "Body/HullBody", "Hull/TrackL"})
    EXPECT_EQ(w.world.find(part), nullptr) << part << " is still shown";
  EXPECT_NEAR(wreck->transform().position().x, 0, 0.5f);
  EXPECT_NEAR(wreck->transform().position().z, 10, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Tank, TankGrenade,
                         ::testing::Values(TankGrenadeCase{"AgainstItsSide", {2.5f, 0.5f, 10}, true},
                                           TankGrenadeCase{"SixMetresOff", {6.5f, 0.5f, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Against the game's own player: the tank finds the hit point he carries and its first shell,
// a second after he is in range, strikes him; a tank without a shell template fires nothing;
// once he is gone from the scene it stops.
struct LoadCase {
  const char* name;
  bool loaded;
  int shots;
};

class TankAgainstPlayer : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TankAgainstPlayer, ItFindsHisHitPointAndItsFirstShellStrikesHimUnlessItHasNone) {
  const LoadCase& c = GetParam();
  NpcWorld w{40, PlayerBody::Template};
  engine::LogCapture quiet;
  GameObject& tankObject = w.soldier("Tank", {0, 0, 0}, 0, "tank_enemy");
  auto& tank = *tankObject.getComponent<TankAIController>();
  if (!c.loaded) tank.projectile = {};
  w.frame();
  ASSERT_TRUE(tank.player);
  EXPECT_TRUE(tank.player->compareTag("PlayerHitPoint"));
  EXPECT_TRUE(tank.player->isDescendantOf(*w.player));
  ASSERT_TRUE(tank.isAlerted) << "20 m off, he is in its range";
  w.run(0.9);
  EXPECT_EQ(tank.shotsFired, 0);
  w.run(0.5);
  EXPECT_EQ(tank.shotsFired, c.shots);
  EXPECT_EQ(w.body->hitPoints, 100.0f - c.shots * TankAIController::bulletDamage);

  // Gone from the scene, he is out of its reach: it stops and fires no more.
  w.player->setActive(false);
  w.frame();
  EXPECT_FALSE(tank.isAlerted);
  EXPECT_FALSE(tank.isFired);
  w.run(5);
  EXPECT_EQ(tank.shotsFired, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Tank, TankAgainstPlayer,
                         ::testing::Values(LoadCase{"Loaded", true, 1}, LoadCase{"WithoutShells", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shell dropped onto the ground beside the player, who has two colliders (his body and his
// head): it blows up on the ground and each collider inside its 5 m blast is a hit of its own.
struct ShellCase {
  const char* name;
  float besideHim;  // metres along the ground from his feet
  int hits;
};

class CannonShellBlast : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CannonShellBlast, AShellOnTheGroundNearHimHurtsEachOfHisCollidersInItsBlastOnce) {
  const ShellCase& c = GetParam();
  NpcWorld w{40};
  engine::LogCapture quiet;
  w.player->transform().setPosition({0, 1, 0});
  auto& head = w.player->addComponent<engine::SphereCollider>();
  head.radius = 0.25f;
  head.center = {0, 0.75f, 0};
  w.run(0.1);
  GameObject* shell = w.world.instantiate("cannon_bullet", {c.besideHim, 0.6f, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(shell, nullptr);
  engine::Ref<CannonBullet> bullet = shell->getComponent<CannonBullet>();
  ASSERT_TRUE(bullet);
  shell->getComponent<engine::Rigidbody>()->setVelocity({0, -30, 0});
  for (int i = 0; i < 60 && bullet; ++i) w.frame();
  EXPECT_FALSE(bullet) << "the shell never blew up";
  EXPECT_NEAR(w.body->hitPoints, 100.0f - c.hits * TankAIController::bulletDamage, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Tank, CannonShellBlast,
                         ::testing::Values(ShellCase{"TwoMetresAway", 2, 2}, ShellCase{"EightMetresAway", 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
