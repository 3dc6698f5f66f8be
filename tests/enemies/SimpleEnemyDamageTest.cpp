// What reaches the scripted enemies on the range and what they leave: waking by sight, hearing,
// a hit or the level; death by the player's gun (a body that falls or goes limp, reported once
// to the level) and by grenades; the blindness of a flashbang; shots that a wall stops.
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneComponents.h"
#include "enemies/LocationDamage.h"
#include "enemies/TerroristDamageRelay.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "player/ExplosiveObject.h"
#include "player/FlashbangObject.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

using range_test::kFire;
using range_test::Range;

const std::vector<std::string> kAll = {"Stationary1", "Strafer2", "Runner3", "Hider4",
                                       "ControllerStationary5", "ControllerMover6", "ControllerRunner7"};

std::set<std::string> awake(Range& range) {
  std::set<std::string> out;
  for (const std::string& name : kAll)
    if (range.enemy(name).target) out.insert(name);
  return out;
}

struct WakeCase {
  const char* name;
  void (*act)(Range&);
  std::set<std::string> woken;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class SimpleEnemyWaking : public ::testing::TestWithParam<WakeCase> {};

TEST_P(SimpleEnemyWaking, TheyWaitIdleUntilThePlayerIsSeenHeardOrHitsOne) {
  const WakeCase& c = GetParam();
  Range range;
  range.start();
  range.scene().wait(2.2);
  ASSERT_TRUE(awake(range).empty()) << "an enemy woke with the player at the start";
  EXPECT_EQ(range.state("Stationary1"), "IdleUnAware");
  c.act(range);
  range.scene().wait(0.5);
  EXPECT_EQ(awake(range), c.woken);
  for (const std::string& name : c.woken) {
    EXPECT_TRUE(range.animBool(name, "aimPlayer")) << name;
    EXPECT_EQ(range.enemy(name).target.get(), &range.playerObject()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SimpleEnemyWaking,
    ::testing::Values(
        WakeCase{"NothingHappens", [](Range& r) { r.scene().wait(3); }, {}},
        // Close in front of the stationary one: it and its two neighbours see him, the rest are too far.
        WakeCase{"WalkingUpToOne", [](Range& r) { r.moveTo(r.before("Stationary1", 9)); },
                 {"Stationary1", "Strafer2", "ControllerMover6"}},
        // Behind the wall at the range's edge no one sees him; his unsilenced shot into the air is
        // heard by the two within 15 units.
        WakeCase{"FiringBehindTheWall",
                 [](Range& r) {
                   r.moveTo({-22, 0, 14});
                   r.scene().wait(0.5);
                   ASSERT_TRUE(awake(r).empty()) << "an enemy saw him through the wall";
                   r.lookAt(r.playerObject().transform().position() + glm::vec3(0, 30, 5));
                   r.scene().hold(kFire, 0.2);
                 },
                 {"Stationary1", "ControllerMover6"}},
        // A hit wakes the enemy hit; the range's level wakes only by its volume.
        WakeCase{"HittingOne",
                 [](Range& r) {
                   GameController::instance->hitEnemy(10, &r.object("Hider4/Chest"), glm::vec3(0, 0, 1));
                 },
                 {"Hider4"}},
        // The volume across the range wakes the level, and every enemy with it.
        WakeCase{"WalkingIntoTheVolume",
                 [](Range& r) {
                   r.moveTo(r.object("Activation").transform().position() - glm::vec3(0, 2, 3));
                   r.scene().frames(2);
                   r.moveTo(r.object("Activation").transform().position() - glm::vec3(0, 2, 0));
                   r.scene().wait(0.2);
                   EXPECT_TRUE(r.scene().level().allEnemiesActive);
                 },
                 {"Stationary1", "Strafer2", "Runner3", "Hider4", "ControllerStationary5", "ControllerMover6",
                  "ControllerRunner7"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GunCase {
  const char* enemy;
  bool ragdoll;
};
void PrintTo(const GunCase& c, std::ostream* os) { *os << c.enemy; }

class SimpleEnemyGunDeath : public ::testing::TestWithParam<GunCase> {};

TEST_P(SimpleEnemyGunDeath, ThePlayersGunKillsItOnceAndTheLevelCountsIt) {
  const GunCase& c = GetParam();
  Range range;
  range.start();
  range.scene().wait(2.2);
  // Only this one fights back; the level the hits wake leaves the others idle.
  range.noneWatching();
  range.standBefore(c.enemy, 7);
  SimpleEnemy& enemy = range.enemy(c.enemy);
  enemy.sawPlayerInRange(&range.playerObject());
  for (int i = 0; i < 40 && !enemy.isDead; ++i) {
    range.lookAt(enemy.aimPoint());
    range.scene().hold(kFire, 0.25);
  }
  ASSERT_TRUE(enemy.isDead) << "a few seconds of fire at its chest did not kill it";
  EXPECT_LE(enemy.HP, 0);
  LevelController& level = range.scene().level();
  EXPECT_EQ(level.enemiesKilled, 1);
  for (const auto& collider : enemy.colliders) EXPECT_FALSE(collider->enabled());
  range.scene().wait(1.5);
  auto* figure = range.object(c.enemy).getComponent<engine::SoldierFigure>();
  if (c.ragdoll) {
    EXPECT_TRUE(figure->ragdoll);
    EXPECT_FALSE(range.object(std::string(c.enemy) + "/Chest").getComponent<engine::Rigidbody>()->isKinematic);
  } else {
    EXPECT_FALSE(figure->ragdoll);
    EXPECT_EQ(range.state(c.enemy), "Death");
  }
  // Its body stays; more hits on it change nothing and count nothing.
  const glm::vec3 at = range.object(c.enemy).transform().position();
  for (int i = 0; i < 2; ++i) GameController::instance->hitEnemy(50, &range.object(std::string(c.enemy) + "/Head"), glm::vec3(0, 0, 1));
  EXPECT_EQ(level.enemiesKilled, 1);
  // Dead, it neither moves on nor shoots.
  const float hp = range.player().hitPoints;
  range.player().invulnerable = false;
  range.scene().wait(4);
  EXPECT_EQ(range.player().hitPoints, hp);
  if (!c.ragdoll) {
    EXPECT_LT(glm::distance(range.object(c.enemy).transform().position(), at), 1e-4f);
  }
}

TEST(SimpleEnemyGunDeath, ShotsIntoAFallenRagdollCountNoHeadShotAndNoKill) {
  Range range;
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  range.standBefore("Strafer2", 6);
  GameController::instance->hitEnemy(500, &range.object("Strafer2/Chest"), glm::vec3(0, 0, 1));
  ASSERT_TRUE(range.enemy("Strafer2").isDead);
  range.scene().wait(2);  // it has fallen
  const int headShots = GameController::instance->headShots;
  // The player's gun on the head of the body on the ground, from beyond its head, so the head is
  // the first thing the shot meets.
  const glm::vec3 head = range.object("Strafer2/Head").transform().position();
  range.moveTo({head.x, 0, head.z + 3.5f});
  range.scene().frames(2);
  auto* physics = range.world().service<engine::PhysicsLayer>();
  const glm::vec3 eye = range.player().MouseLookComponent->transform().position();
  const auto first = physics->raycast(eye, glm::normalize(head - eye), 10, engine::kDefaultQueryMask,
                                      engine::TriggerInteraction::Ignore);
  ASSERT_TRUE(first && first->gameObject() == &range.object("Strafer2/Head")) << "the head is not in the line of fire";
  for (int i = 0; i < 3; ++i) {
    range.lookAt(range.object("Strafer2/Head").transform().position());
    range.scene().tap(kFire);
    range.scene().wait(0.3);
  }
  EXPECT_EQ(GameController::instance->headShots, headShots);
  EXPECT_EQ(range.scene().level().enemiesKilled, 1);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SimpleEnemyGunDeath,
                         ::testing::Values(GunCase{"Stationary1", false}, GunCase{"Strafer2", true},
                                           GunCase{"ControllerStationary5", false}),
                         [](const auto& info) { return std::string(info.param.enemy); });

TEST(SimpleEnemyKills, TheLastKillOnTheRangeCompletesTheMission) {
  Range range;
  range.start();
  for (const std::string& name : kAll) {
    EXPECT_FALSE(range.scene().shown("HUD/MissionComplete"));
    GameController::instance->hitEnemy(500, &range.object(name + "/Chest"), glm::vec3(0, 0, 1));
    EXPECT_TRUE(range.enemy(name).isDead) << name;
  }
  EXPECT_EQ(range.scene().level().enemiesKilled, static_cast<int>(kAll.size()));
  // The range's dog and terrorist are the last two, each shot by the player.
  const glm::vec3 from = range.scene().object("Player")->transform().position();
  range.scene().wait(0.5);
  EXPECT_FALSE(range.scene().shown("HUD/MissionComplete"));
  range.object("Dog8/Body").getComponent<LocationDamage>()->ApplyDamage(500, {0, 0, 1}, from, nullptr, true, false);
  range.scene().wait(0.5);
  EXPECT_FALSE(range.scene().shown("HUD/MissionComplete"));
  range.object("Ranger9/Chest").getComponent<TerroristDamageRelay>()->ApplyDamage(500, {0, 0, 1}, from, nullptr, true,
                                                                                 false, false);
  EXPECT_EQ(range.scene().level().enemiesKilled, static_cast<int>(kAll.size()) + 2);
  range.scene().wait(2);
  EXPECT_TRUE(range.scene().shown("HUD/MissionComplete"));
}

struct GrenadeCase {
  const char* name;
  const char* enemy;
  float distance;
  int hpLeft;
};
void PrintTo(const GrenadeCase& c, std::ostream* os) { *os << c.name; }

class SimpleEnemyGrenade : public ::testing::TestWithParam<GrenadeCase> {};

TEST_P(SimpleEnemyGrenade, AGrenadeTakesHitPointsByDistanceAndKillsWithoutARagdoll) {
  const GrenadeCase& c = GetParam();
  Range range;
  range.start();
  // Enemies whose bullet death is a ragdoll: a grenade death plays their animation instead.
  const std::string name = c.enemy;
  const glm::vec3 at = range.before(name, c.distance) + glm::vec3(0, 0.3f, 0);
  engine::GameObject* grenade = range.world().instantiate("grenade", at, glm::quat(1, 0, 0, 0));
  ASSERT_NE(grenade, nullptr);
  grenade->getComponent<ExplosiveObject>()->ApplyDamage(1000);
  range.scene().wait(1.5);
  SimpleEnemy& enemy = range.enemy(name);
  EXPECT_EQ(enemy.HP, c.hpLeft);
  EXPECT_EQ(enemy.isDead, c.hpLeft == 0);
  EXPECT_EQ(range.scene().level().enemiesKilled, c.hpLeft == 0 ? 1 : 0);
  if (c.hpLeft == 0) {
    EXPECT_EQ(range.state(name), "Death");
    EXPECT_FALSE(range.object(name).getComponent<engine::SoldierFigure>()->ragdoll);
    EXPECT_FALSE(enemy.target);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, SimpleEnemyGrenade,
                         ::testing::Values(GrenadeCase{"AtItsFeet", "Strafer2", 1, 0},
                                           GrenadeCase{"Near", "Strafer2", 3.5f, 0},
                                           GrenadeCase{"Halfway", "Strafer2", 5, 25},
                                           GrenadeCase{"OutOfReach", "Strafer2", 9, 100},
                                           GrenadeCase{"ControllerNear", "ControllerMover6", 2, 0},
                                           GrenadeCase{"ControllerHalfway", "ControllerMover6", 5, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlashCase {
  const char* name;
  const char* enemy;
  float distance;
  int level;
  float seconds;
  bool realBang;  // a thrown flashbang going off, else told directly (beyond a bang's reach)
};
void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class SimpleEnemyFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(SimpleEnemyFlash, AFlashbangBlindsForATimeByDistanceAndItRecoversByItself) {
  const FlashCase& c = GetParam();
  Range range;
  range.start();
  range.noneWatching();
  Globals::currentLevelNumber = c.level;
  const std::string name = c.enemy;
  SimpleEnemy& enemy = range.enemy(name);
  const glm::vec3 at = range.before(name, c.distance) + glm::vec3(0, 1.6f, 0);
  const double start = range.now();
  if (c.realBang) {
    engine::GameObject* bang = range.world().instantiate("flashbang", at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(bang, nullptr);
    bang->getComponent<FlashbangObject>()->Burst();
  } else {
    enemy.hitByFlash(at);
  }
  ASSERT_TRUE(enemy.isFlashed);
  EXPECT_FLOAT_EQ(enemy.flashDuration, c.seconds);
  // The blindness shows within 0.5 s (a controller's within 1.5 s), with the player's white-out.
  bool blind = false, whiteOut = false;
  for (int i = 0; i < 96; ++i) {
    range.scene().frames(1);
    blind |= range.state(name) == "Flashed" && !range.animBool(name, "aimPlayer");
    whiteOut |= range.scene().shown("HUD/WhiteOut");
  }
  EXPECT_TRUE(blind);
  EXPECT_TRUE(whiteOut) << "the player's screen did not white out";
  // Blind, it does not see him even when told.
  enemy.sawPlayerInRange(&range.playerObject());
  EXPECT_FALSE(enemy.target);
  double recovered = -1;
  for (int i = 0; i < 60 * 12 && recovered < 0; ++i) {
    range.scene().frames(1);
    if (!enemy.isFlashed) recovered = range.now();
  }
  ASSERT_GE(recovered, 0);
  EXPECT_NEAR(recovered - start, c.seconds, 1.5 * range_test::kFrame);
  EXPECT_EQ(enemy.target.get(), &range.playerObject()) << "it came back with the player as target";
  EXPECT_TRUE(range.animBool(name, "aimPlayer"));
  // Back to the plain firing loop.
  range.moveTo(range.before(name, 8));
  range.player().invulnerable = false;
  range.scene().wait(2.5);
  EXPECT_GT(enemy.shotsLanded(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, SimpleEnemyFlash,
    ::testing::Values(FlashCase{"Close", "Stationary1", 4, 1, 10, true},
                      FlashCase{"SixAndAHalf", "Stationary1", 6.5f, 1, 10, true},
                      FlashCase{"TenPointTwo", "Stationary1", 10.2f, 1, 6, true},
                      FlashCase{"FourteenAndAHalf", "Stationary1", 14.5f, 1, 2, true},
                      FlashCase{"Twenty", "Stationary1", 20, 1, 2, false},
                      FlashCase{"LevelFiveFar", "Stationary1", 14.5f, 5, 10, true},
                      FlashCase{"LevelFiveTwenty", "Stationary1", 20, 5, 10, false},
                      FlashCase{"ControllerTenPointTwo", "ControllerStationary5", 10.2f, 1, 6, true},
                      FlashCase{"ControllerLevelFive", "ControllerStationary5", 10.2f, 5, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleEnemyShot, AWallInFrontOfAGroundEnemyStopsItsShotWithoutASoundOrAFlash) {
  Range range;
  range.start(false);
  range.noneWatching();
  // The wall at the range's left edge stands between him and the stationary enemy.
  const glm::vec3 enemyAt = range.object("Stationary1").transform().position();
  range.moveTo(enemyAt + glm::vec3(-10, 0, 0));
  SimpleEnemy& enemy = range.enemy("Stationary1");
  enemy.sawPlayerInRange(&range.playerObject());
  engine::GameObject* flash = range.object("Stationary1/Muzzle").children().front();
  bool flashed = false, fired = false;
  for (int i = 0; i < 60 * 5; ++i) {
    range.scene().frames(1);
    flashed |= flash->activeSelf();
    fired |= range.state("Stationary1") == "Fire";
  }
  EXPECT_EQ(range.player().hitPoints, 100);
  EXPECT_FALSE(flashed);
  EXPECT_FALSE(fired);
  // In the open, the same enemy hits him, with its flash and its "Fire".
  range.moveTo(enemyAt + glm::vec3(0, 0, -8));
  for (int i = 0; i < 60 * 3; ++i) {
    range.scene().frames(1);
    flashed |= flash->activeSelf();
    fired |= range.state("Stationary1") == "Fire";
  }
  EXPECT_LT(range.player().hitPoints, 100);
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(fired);
}

}  // namespace
