#include <gtest/gtest.h>

#include "engine/core/TriangleSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;

namespace {

// A flat square of level floor, as level geometry hands it to navigation.
class Floor : public Component, public TriangleSource {
 public:
  float half = 20;
  void appendTriangles(std::vector<glm::vec3>& v, std::vector<std::uint32_t>& idx) const override {
    const auto base = static_cast<std::uint32_t>(v.size());
    const glm::vec3 c = transform().position();
    v.insert(v.end(), {c + glm::vec3(-half, 0, -half), c + glm::vec3(-half, 0, half), c + glm::vec3(half, 0, half),
                       c + glm::vec3(half, 0, -half)});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

struct NavComponents : ::testing::Test {
  World world;
  NavLayer& layer = installNav(world, "");
  GameObject& level = world.createObject("Level");
  NavComponents() {
    level.addComponent<NavMeshSource>();
    level.addComponent<Floor>();
    layer.rebuild();
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.runFrame(1.f / 60);
  }
};

TEST_F(NavComponents, AgentWalksItsObjectToTheDestinationAndStops) {
  ASSERT_NE(layer.mesh(), nullptr);
  GameObject& soldier = world.createObject("Soldier");
  auto& agent = soldier.addComponent<NavMeshAgent>();
  agent.speed = 4;
  agent.stoppingDistance = 1;
  world.runFrame(1.f / 60);
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
  EXPECT_EQ(agent.destination(), glm::vec3(10, 0, 0));
  EXPECT_NEAR(agent.remainingDistance(), 10, 0.3);
  seconds(4);
  EXPECT_NEAR(soldier.transform().position().x, 9, 0.2);
  EXPECT_NEAR(agent.remainingDistance(), 1, 0.2);
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 90, 5);  // turned toward +X, where it walked
}

TEST_F(NavComponents, StoppedOrDisabledAgentsHoldStillAndTeleportsFollow) {
  GameObject& soldier = world.createObject("Soldier");
  auto& agent = soldier.addComponent<NavMeshAgent>();
  world.runFrame(1.f / 60);
  agent.SetDestination({0, 0, 10});
  agent.setIsStopped(true);
  seconds(1);
  EXPECT_NEAR(soldier.transform().position().z, 0, 0.01);
  agent.setEnabled(false);
  EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
  agent.setEnabled(true);
  soldier.transform().setPosition({-5, 0, -5});
  world.runFrame(1.f / 60);
  EXPECT_NEAR(agent.agent()->position().x, -5, 0.05);
  // Far off the mesh: no destination can be planned.
  soldier.transform().setPosition({500, 0, 0});
  world.runFrame(1.f / 60);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
}

// Turning the object (a soldier aiming as it stops) is no move: the agent keeps its path.
TEST_F(NavComponents, TurningTheObjectKeepsTheAgentOnItsPath) {
  GameObject& soldier = world.createObject("Soldier");
  auto& agent = soldier.addComponent<NavMeshAgent>();
  agent.speed = 4;
  world.runFrame(1.f / 60);
  ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
  agent.setIsStopped(true);
  soldier.transform().setEulerAngles({0, 135, 0});
  seconds(0.1f);
  EXPECT_TRUE(agent.hasPath()) << "the turn counted as a teleport";
  agent.setIsStopped(false);
  // Turned every frame on its way, it still gets there.
  for (int i = 0; i < 180; ++i) {
    soldier.transform().setEulerAngles({0, static_cast<float>(i), 0});
    world.runFrame(1.f / 60);
  }
  EXPECT_NEAR(soldier.transform().position().z, 10, 0.3);
}

}  // namespace
