// The NPC registry finds a seeker's nearest enemy through a grid of where the NPCs stand instead
// of scanning every NPC. On random battlefields (factions mixed, some NPCs disabled, ranges from
// a few metres to unlimited, exact ties) it must pick what the scan picks: the nearest living NPC
// of another faction within range, and of several as near, the first in the list.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

AI* scan(const NPCRegistry& registry, glm::vec3 position, float range, const AI* seeker, int faction) {
  AI* closest = nullptr;
  float best = range;
  for (const auto& ref : registry.Npcs) {
    AI* other = ref.get();
    if (!other || other == seeker || other->factionNum == faction || !other->isActiveAndEnabled()) continue;
    const float d = glm::distance(position, other->transform().position());
    if (d < best) {
      best = d;
      closest = other;
    }
  }
  return closest;
}

TEST(NearestTargetGrid, PicksWhatAScanOfEveryNpcPicksOnRandomBattlefields) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    NpcWorld w(60);
    engine::LogCapture quiet;
    std::mt19937 random(seed);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<AI*> npcs;
    const int count = 20 + static_cast<int>(random() % 20);
    for (int i = 0; i < count; ++i) {
      // Every fourth stands on a lattice point another one shares the distance to: exact ties.
      const glm::vec3 at = i % 4 == 0 ? glm::vec3(4.0f * static_cast<float>(i % 3), 0, 4.0f * static_cast<float>(i % 5))
                                      : glm::vec3(real(-50, 50), 0, real(-50, 50));
      GameObject& s = w.soldier("S" + std::to_string(i), at, 0, i % 2 ? "soldier_enemy" : "soldier_friend");
      npcs.push_back(&ai(s));
    }
    w.frame();
    ASSERT_EQ(w.registry->Npcs.size(), npcs.size());
    for (std::size_t i = 0; i < npcs.size(); i += 7) npcs[i]->setEnabled(false);
    const float ranges[] = {3, 12, 40, 150, std::numeric_limits<float>::infinity()};
    for (int query = 0; query < 200; ++query) {
      AI* seeker = npcs[random() % npcs.size()];
      const glm::vec3 from = query % 2 ? seeker->transform().position() : glm::vec3(real(-60, 60), 1, real(-60, 60));
      const float range = ranges[random() % std::size(ranges)];
      const int faction = static_cast<int>(random() % 3);
      AI* expected = scan(*w.registry, from, range, seeker, faction);
      seeker->target.reset();
      seeker->TargetAIComponent.reset();
      w.registry->FindClosestTarget(from, range, seeker, faction);
      EXPECT_EQ(seeker->TargetAIComponent.get(), expected) << "seed " << seed << " query " << query;
      if (query % 50 == 49) w.frame();  // they move on: the grid files them again
    }
  }
}

}  // namespace
