// Building navigation meshes from level triangles, and refusing geometry that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

using test::TestLevel;

// Feeds level triangles to NavMesh::build and checks either the mesh or the error text that comes
// back. Good input is the shared floor with a box, probed at points on the floor, on the box and
// past the shrunken edge. Partly bad input must still give a mesh, with the dropped triangles
// counted in the log. Input that leaves nothing to build from sits in a table of levels and
// settings, whose rows all run through one loop expecting no mesh and a given piece of error text.
TEST(NavMeshBuild, FloorWithBoxGivesAMeshAroundTheBoxAndOnItsTop) {
  const TestLevel level = test::floorWithBox();
  NavMeshResult built = NavMesh::build(level.vertices, level.indices);
  ASSERT_TRUE(built) << built.error;
  EXPECT_TRUE(built.error.empty());
  EXPECT_GT(built.mesh->polygonCount(), 4);
  EXPECT_EQ(built.mesh->boundsMin(), glm::vec3(-20.0f, 0.0f, -20.0f));
  EXPECT_EQ(built.mesh->boundsMax(), glm::vec3(20.0f, 3.0f + 1.8f, 20.0f));
  // Shrunk by the agent radius from the floor's edges.
  EXPECT_TRUE(built.mesh->isOnMesh({19.5f, 0.0f, 0.0f}, 0.2f));
  // The mesh ends at about 19.6, so 19.9 is some 0.3 past it, more than the 0.2 allowed.
  EXPECT_FALSE(built.mesh->isOnMesh({19.9f, 0.0f, 0.0f}, 0.2f));
  EXPECT_TRUE(built.mesh->isOnMesh({10.0f, 0.0f, 10.0f}, 0.2f));
  EXPECT_TRUE(built.mesh->isOnMesh({0.0f, 3.0f, 0.0f}, 0.2f));  // the box's top
  // 1 above the floor and 2 below the top, so a reach of 0.2 finds neither surface.
  EXPECT_FALSE(built.mesh->isOnMesh({0.0f, 1.0f, 0.0f}, 0.2f));  // inside the box
}

TEST(NavMeshBuild, SkipsBadTrianglesWithALogLineAndBuildsFromTheRest) {
  TestLevel level = test::floorWithBox();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  level.vertices.push_back({nan, 0.0f, 0.0f});
  const auto bad = static_cast<std::uint32_t>(level.vertices.size() - 1);
  // The level fills vertices 0 to 23, so the NaN corner is 24. One triangle uses it and the other
  // uses 999, past the 25 vertices, so both log lines must count exactly 1.
  level.indices.insert(level.indices.end(), {0, 1, bad, 0, 1, 999});
  LogCapture log;
  NavMeshResult built = NavMesh::build(level.vertices, level.indices);
  ASSERT_TRUE(built) << built.error;
  EXPECT_TRUE(log.contains("skipped 1 triangle(s) with a non-finite corner")) << log.text();
  EXPECT_TRUE(log.contains("skipped 1 triangle(s) with an index past")) << log.text();
}

struct BadBuild {
  const char* name;
  TestLevel level;
  NavMeshSettings settings;
  // A piece of the expected message, searched for as a substring.
  const char* error;
};

// All four corners have z = 0, so the bounds have no depth and there is no area to lay a grid
// over.
TestLevel wallOnly() {
  TestLevel level;
  level.quad({0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0});
  return level;
}

// The face points upward, so it is the slope (3.5 up over 2 across) that rules it out, not its
// winding.
TestLevel steepRampOnly() {
  TestLevel level;
  level.quad({0, 0, 0}, {0, 0, 4}, {2, 3.5f, 4}, {2, 3.5f, 0});  // 60 degrees
  return level;
}

// Each corner has a NaN in at least one coordinate, and x, y and z each get a turn.
TestLevel withNaNCorners() {
  TestLevel level;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  level.quad({nan, 0, 0}, {0, nan, 1}, {1, 0, nan}, {nan, nan, nan});
  return level;
}

TestLevel withIndicesPastTheEnd() {
  TestLevel level;
  level.floor(5.0f);
  // Indices 0 to 3 become 100 to 103, while the level has only 4 vertices.
  for (std::uint32_t& i : level.indices) i += 100;
  return level;
}

// Starts from the default settings and changes one thing. A plain function pointer is enough
// because the lambdas passed in capture nothing.
NavMeshSettings withSettings(void (*change)(NavMeshSettings&)) {
  NavMeshSettings s;
  change(s);
  return s;
}

TEST(NavMeshBuild, UnusableInputGivesAClearErrorAndNoMesh) {
  const BadBuild cases[] = {
      {"empty", {}, {}, "no level geometry (0 vertices, 0 indices)"},
      {"indices past the end", withIndicesPastTheEnd(), {}, "none of the 2 triangles is usable"},
      {"non-finite corners", withNaNCorners(), {}, "none of the 2 triangles is usable"},
      {"a wall alone", wallOnly(), {}, "no horizontal extent"},
      {"too steep to walk", steepRampOnly(), {}, "nothing walkable in 2 triangles"},
      {"zero cell size", test::floorWithBox(),
       withSettings([](NavMeshSettings& s) { s.cellSize = 0.0f; }), "cellSize 0 is outside"},
      {"NaN radius", test::floorWithBox(),
       withSettings([](NavMeshSettings& s) { s.agentRadius = std::nanf(""); }), "agentRadius"},
      {"slope past vertical", test::floorWithBox(),
       withSettings([](NavMeshSettings& s) { s.agentMaxSlope = 95.0f; }), "agentMaxSlope 95"},
      {"too little headroom", test::floorWithBox(),
       withSettings([](NavMeshSettings& s) { s.agentHeight = 0.2f; }), "less than 3 cellHeights"},
      {"level too large", [] {
         TestLevel l;
         // The argument is half the side, so this floor is 2000 by 2000.
         l.floor(1000.0f);
         return l;
       }(), {}, "too large; raise cellSize"},
  };
  for (const BadBuild& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    NavMeshResult built = NavMesh::build(c.level.vertices, c.level.indices, c.settings);
    EXPECT_FALSE(built);
    EXPECT_NE(built.error.find(c.error), std::string::npos) << built.error;
  }
}

}  // namespace
}  // namespace engine
