// Agents: arriving with the remaining-distance rules, off-mesh detection, disabling,
// stopping, warping, turning and refused inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavAgents.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const glm::vec3 kStart{-8.0f, 0.0f, 1.0f}, kGoal{8.0f, 0.0f, -1.0f};
const glm::vec3 kFarAway{80.0f, 0.0f, 80.0f};

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::TestLevel level = test::floorWithBox();
    NavMeshResult built = NavMesh::build(level.vertices, level.indices);
    ASSERT_TRUE(built) << built.error;
    mesh = std::move(built.mesh);
  }
  NavAgent& addAgent(const glm::vec3& at, const NavAgentParams& params = {}) {
    const NavAgentId id = agents.add(at, params);
    NavAgent* agent = agents.find(id);
    EXPECT_NE(agent, nullptr);
    return *agent;
  }
  /// Steps until the agent arrives (or a time limit), giving the frames taken.
  int runUntilArrived(const NavAgent& agent, float seconds = 30.0f) {
    int frames = 0;
    while (!agent.hasArrived() && frames * kStep < seconds) {
      agents.update(kStep);
      ++frames;
    }
    return frames;
  }

  std::shared_ptr<const NavMesh> mesh;
  NavAgents agents{nullptr};
  void useMesh() { agents.setMesh(mesh); }
};

TEST_F(NavAgentTest, ArrivesWithinStoppingDistanceAndRemainingDistanceCountsDown) {
  useMesh();
  for (float stopping : {0.0f, 1.5f}) {
    SCOPED_TRACE(stopping);
    NavAgent& agent = addAgent(kStart, {.speed = 4.0f, .stoppingDistance = stopping});
    ASSERT_TRUE(agent.setDestination(kGoal));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    const float planned = mesh->findPath(agent.position(), kGoal).length();
    EXPECT_NEAR(agent.remainingDistance(), planned, 1e-3f);

    float walked = 0.0f;
    glm::vec3 last = agent.position();
    for (int frame = 0; frame < 120; ++frame) {
      agents.update(kStep);
      walked += glm::distance(last, agent.position());
      last = agent.position();
      EXPECT_FALSE(test::kObstacle.coversXZ(agent.position()));
    }
    EXPECT_GT(walked, 3.0f);
    EXPECT_NEAR(agent.remainingDistance(), planned - walked, 0.02f);
    EXPECT_GT(glm::length(agent.velocity()), 3.0f);

    runUntilArrived(agent);
    ASSERT_TRUE(agent.hasArrived());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), stopping + 0.01f);
    EXPECT_GE(agent.remainingDistance(), stopping - 0.01f);  // brakes at, not short of, it
    const glm::vec3 rest = agent.position();
    agents.update(kStep);
    EXPECT_EQ(agent.position(), rest);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.destination(), kGoal);
  }
}

TEST_F(NavAgentTest, TurnsTowardItsMotionAtItsAngularSpeed) {
  useMesh();
  // Facing -X while the way runs along +X: a half turn at 90 deg/s.
  NavAgent& agent = addAgent({-8.0f, 0.0f, 8.0f}, {.angularSpeed = 90.0f, .yaw = 270.0f});
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, 8.0f}));
  agents.update(0.5f);
  EXPECT_NEAR(std::abs(agent.yaw() - 270.0f), 45.0f, 0.01f);
  for (int i = 0; i < 180; ++i) agents.update(kStep);
  EXPECT_NEAR(agent.yaw(), 90.0f, 0.01f);
  EXPECT_GT(glm::dot(agent.forward(), glm::normalize(agent.velocity())), 0.999f);
}

TEST_F(NavAgentTest, OffMeshAgentIsDetectedAndCannotPlan) {
  useMesh();
  EXPECT_FALSE(mesh->samplePosition(kFarAway, 5.0f).has_value());
  NavAgent& lost = addAgent(kFarAway);
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_FALSE(lost.setDestination(kGoal));
  EXPECT_FALSE(lost.hasPath());
  EXPECT_EQ(lost.destination(), kFarAway);

  NavAgent& onMesh = addAgent(kStart);
  EXPECT_TRUE(onMesh.isOnNavMesh());
  EXPECT_FALSE(onMesh.setDestination(kFarAway));  // nothing to walk to out there

  NavAgents noMesh;
  NavAgent* orphan = noMesh.find(noMesh.add(kStart));
  ASSERT_NE(orphan, nullptr);
  EXPECT_FALSE(orphan->isOnNavMesh());
  EXPECT_FALSE(orphan->setDestination(kGoal));
}

TEST_F(NavAgentTest, DestinationReadsBackExactlyAsSetWhileThePathEndsOnTheMesh) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  const glm::vec3 above{3.3f, 0.77f, 5.1f};
  ASSERT_TRUE(agent.setDestination(above));
  EXPECT_EQ(agent.destination(), above);
  const std::vector<glm::vec3> corners = agent.pathCorners();
  ASSERT_FALSE(corners.empty());
  EXPECT_NEAR(corners.back().y, 0.0f, 0.15f);
}

TEST_F(NavAgentTest, DisabledAgentHoldsStillAndIgnoresDestinations) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  ASSERT_TRUE(agent.setDestination(kGoal));
  agents.update(0.2f);
  agent.setEnabled(false);
  const glm::vec3 held = agent.position();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.setDestination({0.0f, 0.0f, 10.0f}));
  EXPECT_EQ(agent.destination(), kGoal);
  for (int i = 0; i < 30; ++i) agents.update(kStep);
  EXPECT_EQ(agent.position(), held);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

  agent.setEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.setDestination(kGoal));
}

TEST_F(NavAgentTest, StoppedAgentHoldsStillKeepsItsPathAndResumes) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  ASSERT_TRUE(agent.setDestination(kGoal));
  agents.update(0.5f);
  agent.setStopped(true);
  const glm::vec3 held = agent.position();
  const float remaining = agent.remainingDistance();
  for (int i = 0; i < 30; ++i) agents.update(kStep);
  EXPECT_EQ(agent.position(), held);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);

  agent.setStopped(false);
  runUntilArrived(agent);
  EXPECT_TRUE(agent.hasArrived());
}

TEST_F(NavAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  ASSERT_TRUE(agent.setDestination(kGoal));
  EXPECT_TRUE(agent.warp({5.0f, 0.3f, 12.0f}));
  EXPECT_LT(glm::distance(agent.position(), glm::vec3(5.0f, 0.0f, 12.0f)), 0.15f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);

  EXPECT_FALSE(agent.warp(kFarAway));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.position(), kFarAway);
  EXPECT_TRUE(agent.warp(kStart));
  EXPECT_TRUE(agent.setDestination(kGoal));
}

TEST_F(NavAgentTest, ResetPathAndANewMeshLeaveTheAgentStanding) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  ASSERT_TRUE(agent.setDestination(kGoal));
  agents.update(0.3f);
  agent.resetPath();
  const glm::vec3 held = agent.position();
  agents.update(0.3f);
  EXPECT_EQ(agent.position(), held);
  EXPECT_FALSE(agent.hasPath());

  ASSERT_TRUE(agent.setDestination(kGoal));
  agents.setMesh(nullptr);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  agents.setMesh(mesh);
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, BadValuesAreRefusedWithALogLineAndKeepTheOldOnes) {
  useMesh();
  NavAgent& agent = addAgent(kStart);
  LogCapture log;
  EXPECT_FALSE(agent.setSpeed(std::nanf("")));
  EXPECT_FALSE(agent.setSpeed(-1.0f));
  EXPECT_FALSE(agent.setStoppingDistance(-0.5f));
  EXPECT_FALSE(agent.setAngularSpeed(INFINITY));
  EXPECT_EQ(agent.speed(), 3.5f);
  EXPECT_EQ(agent.stoppingDistance(), 0.0f);
  EXPECT_TRUE(log.contains("NavAgent::setSpeed: speed -1 is outside [0, 100]")) << log.text();
  EXPECT_FALSE(agent.setDestination({0.0f, std::nanf(""), 0.0f}));
  EXPECT_TRUE(log.contains("NavAgent::setDestination: destination")) << log.text();
  EXPECT_FALSE(agent.warp({INFINITY, 0.0f, 0.0f}));
  EXPECT_TRUE(agent.isOnNavMesh());

  ASSERT_TRUE(agent.setDestination(kGoal));
  const glm::vec3 before = agent.position();
  agents.update(std::nanf(""));
  agents.update(-1.0f);
  EXPECT_EQ(agent.position(), before);
  EXPECT_TRUE(log.contains("NavAgents::update: dt nan")) << log.text();
  EXPECT_FALSE(agents.add({std::nanf(""), 0.0f, 0.0f}).isValid());

  // A bad field of new params falls back to its default.
  NavAgent& fallback = addAgent(kStart, {.speed = -3.0f, .acceleration = 20.0f});
  EXPECT_EQ(fallback.speed(), 3.5f);
  EXPECT_EQ(fallback.acceleration(), 20.0f);
}

TEST_F(NavAgentTest, RemovedAgentsIdNeverResolvesAgain) {
  useMesh();
  const NavAgentId first = agents.add(kStart);
  ASSERT_TRUE(agents.remove(first));
  EXPECT_FALSE(agents.remove(first));
  const NavAgentId reused = agents.add(kGoal);
  EXPECT_EQ(reused.index, first.index);
  EXPECT_EQ(agents.find(first), nullptr);
  EXPECT_NE(agents.find(reused), nullptr);
  EXPECT_EQ(agents.size(), 1u);
  EXPECT_EQ(agents.find(NavAgentId{}), nullptr);
}

TEST_F(NavAgentTest, WalkersGiveWayAndNeverStandInsideEachOther) {
  useMesh();
  // Two sent to one spot from either side end up side by side, not in one place.
  NavAgent& left = addAgent({-6.0f, 0.0f, 6.0f});
  NavAgent& right = addAgent({6.0f, 0.0f, 6.0f});
  const glm::vec3 spot{0.0f, 0.0f, 6.0f};
  ASSERT_TRUE(left.setDestination(spot));
  ASSERT_TRUE(right.setDestination(spot));
  // One standing in the way of a third walker's path is not shoved aside by it.
  NavAgent& guard = addAgent({0.0f, 0.0f, -6.0f});
  const glm::vec3 guardAt = guard.position();
  NavAgent& walker = addAgent({-6.0f, 0.0f, -6.0f});
  ASSERT_TRUE(walker.setDestination({6.0f, 0.0f, -6.0f}));
  float closest = 1e9f;
  for (int frame = 0; frame < 600; ++frame) {
    agents.update(kStep);
    if (frame > 30) closest = std::min(closest, glm::distance(walker.position(), guard.position()));
  }
  const float apart = left.radius() + right.radius();
  EXPECT_GE(glm::distance(left.position(), right.position()), apart * 0.95f);
  EXPECT_NEAR(glm::distance(guard.position(), guardAt), 0.0f, 1e-4f);
  EXPECT_GE(closest, apart * 0.95f);
  EXPECT_TRUE(walker.hasArrived());  // it went round
}

}  // namespace
}  // namespace engine
