// The built-in player and a tank in level 1: caught within the tank's range, he runs out of its
// reach and stays there, rather than standing to trade fire with a cannon; a tank that is the
// level's own enemy, in sight beyond its reach, he shoots from where he stands until it blows up.
#include <gtest/gtest.h>

#include "enemies/TankAIController.h"
#include "engine/nav/NavMeshAgent.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/Autoplay.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/TankHunt.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

TEST(AutoPlayerTank, CaughtInATanksRangeHeRunsOutOfItsReachAndStaysThere) {
  ClassicScene scene(1);
  registerAutoplayTypes(scene.world());
  installAutoplayHook(scene.app());
  scene.play();
  engine::World& world = scene.world();
  engine::GameObject* player = &world.findObjectOfType<InputControl>()->gameObject();
  FPSPlayer* body = world.findObjectOfType<FPSPlayer>();
  ASSERT_TRUE(player && body);
  const glm::vec3 start = player->transform().position();
  auto* nav = world.service<engine::NavLayer>();
  ASSERT_TRUE(nav && nav->mesh());
  // The tank stands on open ground a short way from him, well inside its range.
  std::optional<glm::vec3> spot;
  for (float turn = 0; turn < 360 && !spot; turn += 30) {
    const glm::vec3 dir = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    spot = nav->mesh()->samplePosition(start + dir * 14.0f, 1);
  }
  ASSERT_TRUE(spot.has_value()) << "no open ground near the start";
  engine::GameObject* tankObject = world.instantiate("tank_enemy", *spot, glm::quat(1, 0, 0, 0));
  ASSERT_NE(tankObject, nullptr);
  engine::Ref<TankAIController> tank = tankObject->getComponent<TankAIController>();
  ASSERT_TRUE(tank);
  scene.frames(2);
  ASSERT_TRUE(tank->isAlerted) << "the player did not start in the tank's range";
  scene.app().scenarioHooks().autoplay(true);

  // A few seconds to get clear, at a run; from then on the tank has no shot at him.
  scene.frames(5 * 60);
  ASSERT_TRUE(tank);
  const float health = body->hitPoints;
  EXPECT_GT(health, 0.0f);
  const int shots = tank->shotsFired;
  int inReach = 0;
  for (int i = 0; i < 7 * 60; ++i) {
    scene.frames(1);
    if (tank->isAlerted) ++inReach;
  }
  EXPECT_GT(shots, 0) << "the tank never fired";
  EXPECT_LT(inReach, 30) << "he stayed within the tank's range for " << inReach << " frames";
  EXPECT_EQ(body->hitPoints, health) << "the tank's shells still reached him";
}

TEST(AutoPlayerTank, TheLevelsOwnTankInSightBeyondItsReachHeShootsUntilItBlowsUp) {
  ClassicScene scene(1);
  registerAutoplayTypes(scene.world());
  installAutoplayHook(scene.app());
  scene.play();
  engine::World& world = scene.world();
  engine::GameObject* player = &world.findObjectOfType<InputControl>()->gameObject();
  const LevelController* level = GameController::instance ? GameController::instance->level.get() : nullptr;
  ASSERT_TRUE(player && level);
  auto* nav = world.service<engine::NavLayer>();
  ASSERT_TRUE(nav && nav->mesh());
  // The tank, one of the level's enemies, stands on open ground past its reach (its template's
  // 30 m) and the player's margin, with its hull in his sight from the start.
  engine::GameObject* tankObject = world.instantiate("tank_enemy", glm::vec3(0, -100, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(tankObject, nullptr);
  tankObject->setParent(&const_cast<LevelController*>(level)->gameObject(), true);
  engine::Ref<TankAIController> tank = tankObject->getComponent<TankAIController>();
  ASSERT_TRUE(tank);
  const glm::vec3 start = player->transform().position();
  const glm::vec3 eye = start + glm::vec3(0, 1.9f, 0);
  bool placed = false;
  for (float d = 40; d <= 48 && !placed; d += 4)
    for (float turn = 0; turn < 360 && !placed; turn += 15) {
      const glm::vec3 dir = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
      const auto spot = nav->mesh()->samplePosition(start + dir * d, 1);
      if (!spot) continue;
      tankObject->transform().setPosition(*spot);
      scene.frames(1);
      placed = TankHunt::hullSeen(world, *tank, eye, player).has_value();
    }
  ASSERT_TRUE(placed) << "no open ground in sight of the start";
  ASSERT_FALSE(tank->isAlerted);
  const int killsBefore = level->enemiesKilled;
  scene.app().scenarioHooks().autoplay(true);

  for (int i = 0; i < 15 * 60 && tank; ++i) scene.frames(1);
  EXPECT_FALSE(tank) << "the tank still stands after 15 s in his sight";
  EXPECT_EQ(level->enemiesKilled, killsBefore + 1);
  EXPECT_EQ(world.findObjectOfType<FPSPlayer>()->hitPoints, 100.0f) << "he went within its reach";
}

}  // namespace

