// The built-in player and a dog in level 1: a dog running in from out of sight is turned to and
// shot down where the player stands; he does not run for cover from it.
#include <gtest/gtest.h>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "engine/nav/NavMeshAgent.h"
#include "gameplay/Autoplay.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

TEST(AutoPlayerDog, ADogRunningInFromOutOfSightIsTurnedToAndShotWithoutRunningForCover) {
  ClassicScene scene(1);
  registerAutoplayTypes(scene.world());
  installAutoplayHook(scene.app());
  scene.play();
  engine::World& world = scene.world();
  engine::GameObject* player = &world.findObjectOfType<InputControl>()->gameObject();
  FPSPlayer* body = world.findObjectOfType<FPSPlayer>();
  ASSERT_TRUE(player && body);
  const glm::vec3 start = player->transform().position();
  glm::vec3 back = -player->transform().forward();
  back.y = 0;
  back = glm::normalize(back);
  // The dog starts out of his sight, behind him or off to a side, on ground it can run.
  auto* nav = world.service<engine::NavLayer>();
  ASSERT_TRUE(nav && nav->mesh());
  std::optional<glm::vec3> spot;
  for (float turn : {0.f, 45.f, -45.f, 90.f, -90.f}) {
    const glm::vec3 dir = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * back;
    spot = nav->mesh()->samplePosition(start + dir * 14.0f, 1);
    if (spot && nav->mesh()->findPath(start, *spot).length() < 20) break;
    spot.reset();
  }
  ASSERT_TRUE(spot.has_value()) << "no open ground near the start";
  engine::GameObject* dog = world.instantiate("dog_enemy", *spot, glm::quat(1, 0, 0, 0));
  ASSERT_NE(dog, nullptr);
  engine::Ref<CharacterDamage> life = dog->getComponent<CharacterDamage>();
  scene.app().scenarioHooks().autoplay(true);

  float farthest = 0;
  for (int i = 0; i < 10 * 60 && life && life->hitPoints > 0; ++i) {
    scene.frames(1);
    farthest = std::max(farthest, glm::distance(player->transform().position(), start));
  }
  EXPECT_FALSE(life && life->hitPoints > 0) << "the dog was never shot down";
  EXPECT_LT(farthest, 4.0f) << "he ran from the dog";
  EXPECT_GT(body->hitPoints, 40.0f);
}

}  // namespace
