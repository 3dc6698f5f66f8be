#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "enemies/RemoveBody.h"
#include "engine/render/SceneComponents.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

struct CharacterDamageTest : ::testing::Test {
  NpcWorld w;
  engine::LogCapture quiet;  // the level bookkeeping runs without its HUD

  /// A shot of the player's from where he stands.
  void playerShot(GameObject& soldier, const char* partName, float damage) {
    LocationDamage& p = part(soldier, partName);
    const glm::vec3 from = w.player->transform().position();
    p.ApplyDamage(damage, glm::normalize(p.transform().position() - from), from, w.gun->gameObject().parent(), true, false);
  }
  void npcShot(GameObject& soldier, const char* partName, float damage, GameObject& shooter) {
    LocationDamage& p = part(soldier, partName);
    const glm::vec3 from = shooter.transform().position();
    p.ApplyDamage(damage, glm::normalize(p.transform().position() - from), from, &shooter, false, false);
  }
};

TEST_F(CharacterDamageTest, PlayerHeadShotsCountAliveOrDeadButOtherNpcsAndCorpsesCountNone) {
  GameObject& s = w.soldier("Enemy", {0, 0, 0}, 180);
  GameObject& other = w.soldier("Other", {5, 0, 0}, 0);
  w.player->transform().setPosition({0, 1, -8});  // near enough to hear the head shot land
  w.frame();
  npcShot(s, "Head", 10, other);
  EXPECT_EQ(w.headShots(), 0);
  EXPECT_FLOAT_EQ(health(s).hitPoints, 90);  // another NPC's hit is not scaled by the part

  playerShot(s, "Head", 10);  // × 4 on the head: the NPC survives, the head shot counts
  EXPECT_EQ(w.headShots(), 1);
  EXPECT_FLOAT_EQ(health(s).hitPoints, 50);
  playerShot(s, "Chest", 10);
  EXPECT_EQ(w.headShots(), 1);
  playerShot(s, "Head", 20);  // lethal
  EXPECT_EQ(w.headShots(), 2);
  EXPECT_TRUE(part(s, "Head").headShotState);  // the head-shot sound played once
  playerShot(s, "Head", 20);  // shooting the ragdoll's head earns nothing
  EXPECT_EQ(w.headShots(), 2);
}

TEST_F(CharacterDamageTest, AKnifeStabFromBehindIsWorthThirtyTwoStabs) {
  struct Case {
    const char* what;
    float playerAngle;  // where the player stands around the NPC, degrees from its facing
    bool knife;
    float left;
  };
  const Case cases[] = {
      {"knife from behind", 180, true, 0},
      {"knife from the front", 0, true, 90},
      {"knife from the side", 90, true, 90},
      {"rifle from behind", 180, false, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NpcWorld fresh;
    GameObject& s = fresh.soldier("Enemy", {0, 0, 0}, 0);
    const float a = glm::radians(c.playerAngle);
    fresh.player->transform().setPosition({std::sin(a) * 1.5f, 1, std::cos(a) * 1.5f});
    fresh.hold(c.knife ? fresh.knife : fresh.gun);
    fresh.frame();
    LocationDamage& chest = part(s, "Chest");
    chest.ApplyDamage(10, {0, 0, 1}, fresh.player->transform().position(), &fresh.knife->gameObject(), true, false);
    EXPECT_FLOAT_EQ(std::max(health(s).hitPoints, 0.0f), c.left);
    EXPECT_EQ(fresh.kills(), c.left <= 0 ? 1 : 0);
  }
}

TEST_F(CharacterDamageTest, DeathComesOnceAndLeavesARagdollThatIsRemovedLater) {
  GameObject& s = w.soldier("Enemy", {0, 0, 0}, 0);
  int died = 0;
  health(s).onDie.addListener([&] { ++died; });
  w.frame();
  ASSERT_EQ(w.registry->Npcs.size(), 1u);
  auto* figure = s.getComponent<engine::SoldierFigure>();
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->ragdoll);
  // Three lethal hits in one frame: a burst, a grenade and a stab land together.
  for (int i = 0; i < 3; ++i) playerShot(s, "Chest", 150);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(w.kills(), 1);
  EXPECT_TRUE(health(s).ragdollActive);
  EXPECT_FALSE(ai(s).enabled());
  EXPECT_TRUE(w.registry->Npcs.empty());
  EXPECT_FALSE(s.getComponent<engine::CapsuleCollider>()->enabled());
  auto* chest = s.findChild("Chest")->getComponent<engine::Rigidbody>();
  EXPECT_FALSE(chest->isKinematic);

  engine::Ref<GameObject> body(&s);
  const float startY = chest->transform().position().y;
  w.run(2);
  EXPECT_LT(chest->transform().position().y, startY - 0.3f);  // it fell
  EXPECT_TRUE(body);
  // What is drawn falls with the parts, the rifle too.
  EXPECT_TRUE(figure->ragdoll);
  engine::SoldierBones bones{};
  bool rifleShown = false;
  ASSERT_TRUE(figure->ragdollPose(bones, rifleShown));
  EXPECT_TRUE(rifleShown);
  const glm::vec3 spineCentre(bone(bones, engine::SoldierBone::Spine) *
                              glm::vec4(engine::soldierBoneShape(engine::SoldierBone::Spine).center, 1));
  EXPECT_NEAR(glm::distance(spineCentre, chest->transform().position()), 0, 1e-3);
  EXPECT_FALSE(s.findChild("Rifle")->getComponent<engine::Rigidbody>()->isKinematic);
  w.run(14);
  EXPECT_FALSE(body);  // 15 s after death the body is gone
  EXPECT_EQ(w.kills(), 1);
}

TEST_F(CharacterDamageTest, AFriendlySoldierShrugsOffThePlayerAndItsDeathIsNoKill) {
  GameObject& f = w.soldier("Friend", {0, 0, 0}, 0, "soldier_friend");
  GameObject& enemy = w.soldier("Enemy", {0, 0, 8}, 180);
  int died = 0;
  health(f).onDie.addListener([&] { ++died; });
  w.frame();
  playerShot(f, "Head", 100);
  EXPECT_FLOAT_EQ(health(f).hitPoints, 100);
  EXPECT_EQ(f.getComponent<engine::SoldierFigure>()->flash(), 0);  // nothing landed
  EXPECT_EQ(w.headShots(), 0);
  npcShot(f, "Chest", 150, enemy);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(w.kills(), 0);
}

TEST_F(CharacterDamageTest, BelowTwoThirdsOfItsHealthItTurnsOnWhoeverHurtIt) {
  GameObject& s = w.soldier("Enemy", {0, 0, 0}, 0);
  GameObject& friendly = w.soldier("Friend", {6, 0, 0}, 0, "soldier_friend");
  GameObject& ally = w.soldier("Ally", {-6, 0, 0}, 0);
  w.frame();
  const engine::SoldierFigure& figure = *s.getComponent<engine::SoldierFigure>();
  EXPECT_EQ(figure.flash(), 0);
  npcShot(s, "Chest", 40, friendly);  // from full health: no turning yet
  EXPECT_FALSE(ai(s).damaged);
  EXPECT_GT(figure.flash(), 0);  // but the hit shows on the body
  npcShot(s, "Chest", 5, ally);  // the same side never becomes a target
  EXPECT_TRUE(ai(s).damaged);
  EXPECT_NE(ai(s).target.get(), &ally);
  ai(s).damaged = false;
  npcShot(s, "Chest", 5, friendly);
  EXPECT_EQ(ai(s).target.get(), &friendly);
  EXPECT_EQ(ai(s).targetEyeHeight, ai(friendly).eyeHeight);

  ai(s).damaged = false;
  playerShot(s, "Chest", 5);
  EXPECT_EQ(ai(s).target.get(), w.player);
  EXPECT_TRUE(ai(s).playerAttacked);
  EXPECT_NEAR(ai(s).targetEyeHeight, 0.89f, 1e-4);  // his eyes, near the top of his 2-unit capsule

  // A grenade's blast makes nobody turn.
  GameObject& calm = w.soldier("Calm", {0, 0, 6}, 0);
  w.frame();
  health(calm).hitPoints = 50;
  health(calm).ApplyDamage(5, {0, 0, 0}, {0, 0, 0}, &friendly, false, true, nullptr, 0);
  EXPECT_FALSE(ai(calm).damaged);
}

TEST_F(CharacterDamageTest, ASoldierWithOneBodyIsSwappedForItsDeadBody) {
  // Built in code: one rigid body, so no ragdoll of its own.
  GameObject& s = w.world.createObject("Dog");
  s.transform().setPosition({2, 0, 3});
  s.setLayer(13);
  s.addComponent<engine::Rigidbody>().isKinematic = true;
  s.addComponent<engine::BoxCollider>().size = {0.5f, 1, 1};
  auto& ai = s.addComponent<AI>();
  ai.spawned = true;
  auto& d = s.addComponent<CharacterDamage>();
  d.deadReplacement = {"template", "soldier_dead"};
  d.removeBody = true;
  d.bodyStayTime = 3;
  w.frame();
  engine::Ref<GameObject> living(&s);
  d.ApplyDamage(500, {1, 0, 0}, {-5, 1, 3}, w.player, true, false, nullptr, 0);
  ASSERT_TRUE(d.dead);
  GameObject& dead = *d.dead;
  EXPECT_NEAR(glm::distance(dead.transform().position(), glm::vec3(2, 0, 3)), 0, 1e-4);
  EXPECT_TRUE(dead.getComponent<RemoveBody>()->enabled());
  w.frame();
  EXPECT_FALSE(living);
  engine::Ref<GameObject> deadRef(&dead);
  w.run(3.2);
  EXPECT_FALSE(deadRef);
}

TEST(LocationDamageAlone, APartWithoutItsSoldierIsReportedAndHarmless) {
  NpcWorld w;
  GameObject& stray = w.world.createObject("Stray");
  auto& part = stray.addComponent<LocationDamage>();
  engine::LogCapture log;
  part.ApplyDamage(10, {0, 0, 1}, {0, 0, 0}, nullptr, true, false);
  EXPECT_TRUE(log.contains("NPC body part hit without reference to its main AI script component"));
  EXPECT_EQ(w.headShots(), 0);
}

}  // namespace
