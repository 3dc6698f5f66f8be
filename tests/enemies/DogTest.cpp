// The dog from its template: it hunts the player down fast, bites him at close range for its
// damage through the same attack as a soldier's gun (a bite, so no tracer), barks when it
// engages, yelps when hit, and dies to bullets into its hit colliders, leaving a dead dog.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/DogFigure.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

struct DogTest : ::testing::Test {
  NpcWorld w{40};
  engine::LogCapture quiet;

  GameObject& dog(glm::vec3 at, float yawDegrees = 180) { return w.soldier("Rex", at, yawDegrees, "dog_enemy"); }
  float hp() const { return w.body->hitPoints; }
  glm::vec3 playerFeet() const { return w.player->transform().position() - glm::vec3(0, 1, 0); }
};

TEST_F(DogTest, ItHuntsThePlayerDownAtARunAndBitesHimUpCloseForOnceToTwiceItsDamage) {
  w.player->transform().setPosition({0, 1, 0});
  GameObject& rex = dog({0, 0, 20});
  NPCAttack& bite = *rex.getComponent<NPCAttack>();
  auto* render = w.world.service<engine::RenderLayer>();
  ASSERT_NE(render, nullptr);

  // It covers 20 m in a few seconds: a soldier's run would take twice as long.
  ASSERT_TRUE(w.until([&] { return hp() < 100; }, 4.5));
  const float first = 100 - hp();
  EXPECT_GE(first, bite.damage);
  EXPECT_LE(first, 2 * bite.damage);
  EXPECT_LT(glm::distance(rex.transform().position(), playerFeet()), 3.0f) << "it bit from afar";
  EXPECT_EQ(render->tracerCount(), 0u) << "a bite drew a tracer";
  EXPECT_TRUE(ai(rex).alertTaunt) << "it never barked";

  // It keeps at him, bite after bite.
  const float after = hp();
  ASSERT_TRUE(w.until([&] { return hp() < after; }, 3));
}

TEST_F(DogTest, BulletsIntoItsHitCollidersHurtItUntilItDiesOnceAndLiesThereDead) {
  w.player->transform().setPosition({0, 1, 0});
  GameObject& rex = dog({0, 0, 6});
  ai(rex).huntPlayer = false;
  ai(rex).standWatch = true;
  w.run(1.5);
  const glm::vec3 where = rex.transform().position();
  auto* audio = w.world.service<engine::AudioLayer>();
  auto* physics = w.world.service<engine::PhysicsLayer>();
  ASSERT_TRUE(audio && physics);

  // Shots from the player's eyes at its head, body and legs find a part that takes the hit.
  const glm::vec3 eyes(0, 1.6f, 0);
  int shots = 0;
  for (glm::vec3 aim : {glm::vec3(0, 0.88f, 6.48f), glm::vec3(0, 0.6f, 6), glm::vec3(0, 0.15f, 6)}) {
    const glm::vec3 d = glm::normalize(aim - eyes);
    auto hit = physics->raycast(eyes, d, 20, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->gameObject(), nullptr);
    auto* part = hit->gameObject()->getComponent<LocationDamage>();
    ASSERT_NE(part, nullptr) << "a shot at " << aim.y << " m found no body part";
    const auto voices = audio->system().voiceCount();
    part->ApplyDamage(1, d, eyes, w.player, true, false);
    ++shots;
    EXPECT_GT(audio->system().voiceCount(), voices) << "no yelp";
  }
  EXPECT_EQ(w.headShots(), 1);
  EXPECT_EQ(w.kills(), 0);

  engine::Ref<GameObject> alive = &rex;
  auto& body = part(rex, "Body");
  for (int i = 0; i < 20 && alive; ++i) body.ApplyDamage(15, {0, 0, 1}, eyes, w.player, true, false);
  w.frame();
  EXPECT_FALSE(alive) << "it did not die";
  EXPECT_EQ(w.kills(), 1);
  engine::DogFigure* corpse = w.world.findObjectOfType<engine::DogFigure>();
  ASSERT_NE(corpse, nullptr);
  EXPECT_TRUE(corpse->dead);
  EXPECT_LT(glm::distance(corpse->transform().position(), where), 1e-3f);
  w.run(1);
  EXPECT_EQ(corpse->pose().state, engine::DogState::Death);
  EXPECT_FLOAT_EQ(corpse->pose().phase, 1.0f);  // lying still
}

}  // namespace
