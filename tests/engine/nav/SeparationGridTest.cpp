// Agents part from the others in the grid cells round them instead of testing every pair; on
// random crowds (walkers and standers, mixed sizes, slots freed and reused) every step must
// leave each agent exactly where testing every pair leaves it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/nav/NavAgents.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SeparationGrid, EveryStepEqualsTestingEveryPairOnRandomCrowds) {
  const test::TestLevel level = test::floorWithBox();
  NavMeshResult built = NavMesh::build(level.vertices, level.indices);
  ASSERT_TRUE(built) << built.error;
  std::shared_ptr<const NavMesh> mesh = std::move(built.mesh);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    NavAgents grid(mesh), everyPair(mesh);
    everyPair.setSeparateEveryPair(true);
    std::vector<NavAgentId> gridIds, pairIds;
    // Crowds packed into a corner of the floor, so many overlap; some big enough to span cells.
    const int count = 2 + static_cast<int>(random() % 60);
    const float spread = real(2.0f, 14.0f);
    for (int i = 0; i < count; ++i) {
      NavAgentParams params;
      params.radius = real(0.2f, i % 7 == 0 ? 1.6f : 0.6f);
      const glm::vec3 at{real(-18.0f, -18.0f + spread), 0.0f, real(-18.0f, -18.0f + spread)};
      gridIds.push_back(grid.add(at, params));
      pairIds.push_back(everyPair.add(at, params));
    }
    for (std::size_t i = 0; i < gridIds.size(); i += 5) {  // holes in the slots, some reused
      grid.remove(gridIds[i]);
      everyPair.remove(pairIds[i]);
    }
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 at{real(-18.0f, -10.0f), 0.0f, real(-18.0f, -10.0f)};
      gridIds.push_back(grid.add(at));
      pairIds.push_back(everyPair.add(at));
    }
    for (std::size_t i = 0; i < gridIds.size(); ++i) {
      NavAgent* a = grid.find(gridIds[i]);
      NavAgent* b = everyPair.find(pairIds[i]);
      if (!a || !b || random() % 3 == 0) continue;  // a third stand still
      const glm::vec3 goal{real(-18.0f, 18.0f), 0.0f, real(-18.0f, 18.0f)};
      EXPECT_EQ(a->setDestination(goal), b->setDestination(goal));
    }
    for (int frame = 0; frame < 120; ++frame) {
      grid.update(kFrame);
      everyPair.update(kFrame);
      for (std::size_t i = 0; i < gridIds.size(); ++i) {
        const NavAgent* a = grid.find(gridIds[i]);
        const NavAgent* b = everyPair.find(pairIds[i]);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a) continue;
        ASSERT_EQ(a->position(), b->position()) << "seed " << seed << " frame " << frame << " agent " << i;
      }
    }
  }
}

}  // namespace
}  // namespace engine
