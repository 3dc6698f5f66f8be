// The campaign levels of "GameplayClassic" as the program loads them: from every level's start
// the navigation mesh leads to every soldier, every patrol point and the activation volume, so
// the built-in player (and a person) always has a way to the fight.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "enemies/AI.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

class ClassicLevels : public ::testing::TestWithParam<int> {};

TEST_P(ClassicLevels, EverySoldierAndTheActivationVolumeCanBeReachedFromTheStart) {
  classic_test::ClassicScene scene(GetParam());
  scene.load();
  engine::World& world = scene.world();
  GameController* gc = GameController::instance.get();
  ASSERT_NE(gc, nullptr);
  LevelController* level = gc->level.get();
  ASSERT_NE(level, nullptr);
  auto* nav = world.service<engine::NavLayer>();
  ASSERT_TRUE(nav && nav->mesh());
  const glm::vec3 start = level->playerStartingPosition->transform().position();

  auto expectReachable = [&](const glm::vec3& goal, const std::string& what) {
    const engine::NavPath path = nav->mesh()->findPath(start, goal);
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete)
        << "level " << GetParam() << ": no way from the start to " << what << " at (" << goal.x << ", " << goal.z
        << ")";
  };
  ASSERT_FALSE(level->levelEnemies.empty());
  for (auto& ref : level->levelEnemies) {
    AI* ai = ref.get();
    ASSERT_NE(ai, nullptr);
    // A guard on a tower stands on a platform of its own; the player reaches the tower's foot.
    glm::vec3 at = ai->transform().position();
    if (at.y < 1) expectReachable(at, ai->gameObject().name());
    if (engine::GameObject* route = ai->waypointGroup.get())
      for (engine::GameObject* point : route->children())
        expectReachable(point->transform().position(), ai->gameObject().name() + "'s " + point->name());
  }
  ASSERT_NE(level->activationTrigger.get(), nullptr);
  glm::vec3 volume = level->activationTrigger->transform().position();
  volume.y = 0;
  expectReachable(volume, "the activation volume");
}

INSTANTIATE_TEST_SUITE_P(Levels1To4, ClassicLevels, ::testing::Values(1, 2, 3, 4));

}  // namespace
