// Path, nearest-point and ray queries on a floor with a box.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

class NavMeshQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::TestLevel level = test::floorWithBox();
    NavMeshResult built = NavMesh::build(level.vertices, level.indices);
    ASSERT_TRUE(built) << built.error;
    mesh = std::move(built.mesh);
  }
  std::unique_ptr<NavMesh> mesh;
};

/// Walks every segment in small steps; the smallest footprint clearance to the box (negative
/// when a step lands inside it).
float clearanceFromBox(const std::vector<glm::vec3>& corners) {
  float clearance = 1e9f;
  const test::Box& b = test::kObstacle;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const int steps = 200;
    for (int s = 0; s <= steps; ++s) {
      const glm::vec3 p = glm::mix(corners[i - 1], corners[i], static_cast<float>(s) / steps);
      const float dx = std::max(b.min.x - p.x, p.x - b.max.x);
      const float dz = std::max(b.min.z - p.z, p.z - b.max.z);
      const float outside = std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f));
      clearance = std::min(clearance, outside > 0.0f ? outside : std::max(dx, dz));
    }
  }
  return clearance;
}

TEST_F(NavMeshQuery, PathGoesAroundTheBoxAndKeepsClearOfIt) {
  const glm::vec3 start{-8.0f, 0.0f, 1.0f}, end{8.0f, 0.0f, -1.0f};
  const NavPath path = mesh->findPath(start, end);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // a straight line would cross the box
  // The mesh lies up to one cell height above the floor it was built from.
  EXPECT_LT(glm::distance(path.corners.front(), start), 0.15f);
  EXPECT_LT(glm::distance(path.corners.back(), end), 0.15f);
  EXPECT_GT(clearanceFromBox(path.corners), 0.1f);
  // Around the near side of a 6 m deep box: longer than straight, shorter than a detour.
  EXPECT_GT(path.length(), glm::distance(start, end) + 0.5f);
  EXPECT_LT(path.length(), 22.0f);
}

TEST_F(NavMeshQuery, UnreachableEndGivesAPartialPathAndOffMeshEndsGiveNone) {
  // The box's top is an island: the path ends on the floor next to it.
  const NavPath toTop = mesh->findPath({-8.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f});
  EXPECT_EQ(toTop.status, NavPathStatus::Partial);
  ASSERT_FALSE(toTop.corners.empty());
  EXPECT_LT(toTop.corners.back().y, 0.5f);
  EXPECT_EQ(mesh->findPath({-8.0f, 0.0f, 0.0f}, {60.0f, 0.0f, 0.0f}).status, NavPathStatus::None);
  EXPECT_EQ(mesh->findPath({60.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}).status, NavPathStatus::None);
}

TEST_F(NavMeshQuery, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
  struct Case {
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{5.0f, 0.5f, 5.0f}, 1.0f, true, {5.0f, 0.0f, 5.0f}},      // above the floor
      {{5.0f, 0.5f, 5.0f}, 0.3f, false, {}},                     // too far above
      {{0.0f, 1.5f, -3.2f}, 2.0f, true, {0.0f, 0.0f, -3.4f}},    // at the box's wall
      {{25.0f, 0.0f, 0.0f}, 2.0f, false, {}},                    // past the floor's edge
      {{21.0f, 0.0f, 0.0f}, 2.0f, true, {19.6f, 0.0f, 0.0f}},    // near the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    const std::optional<glm::vec3> hit = mesh->samplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found);
    if (hit) {
      EXPECT_LT(glm::distance(*hit, c.expected), 0.25f);
    }
  }
}

TEST_F(NavMeshQuery, RaycastStopsAtTheBoxAndPassesInTheOpen) {
  const NavRaycastHit blocked = mesh->raycast({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.x, -2.4f, 0.25f);  // the box's wall, less the agent radius
  EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);
  EXPECT_NEAR(blocked.distance, 5.6f, 0.25f);

  const NavRaycastHit open = mesh->raycast({-8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, 8.0f});
  EXPECT_FALSE(open.hit);
  EXPECT_LT(glm::distance(open.position, glm::vec3(8.0f, 0.0f, 8.0f)), 0.15f);

  const NavRaycastHit offMesh = mesh->raycast({60.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
  EXPECT_TRUE(offMesh.hit);
  EXPECT_EQ(offMesh.distance, 0.0f);
}

TEST_F(NavMeshQuery, NonFiniteInputsAreRefusedWithALogLine) {
  const glm::vec3 nan{std::nanf(""), 0.0f, 0.0f};
  LogCapture log;
  EXPECT_EQ(mesh->findPath(nan, {1.0f, 0.0f, 1.0f}).status, NavPathStatus::None);
  EXPECT_TRUE(log.contains("NavMesh::findPath: start (nan, 0, 0) is not a finite point"))
      << log.text();
  EXPECT_FALSE(mesh->samplePosition({1.0f, 0.0f, 1.0f}, std::nanf("")));
  EXPECT_TRUE(log.contains("NavMesh::samplePosition: maxDistance nan is outside")) << log.text();
  EXPECT_TRUE(mesh->raycast({1.0f, 0.0f, 1.0f}, nan).hit);
  EXPECT_TRUE(log.contains("NavMesh::raycast: end")) << log.text();
}

}  // namespace
}  // namespace engine
