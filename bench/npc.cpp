// Frame cost of soldiers in combat: two lines of soldiers of opposite sides facing each other
// across open ground, every one watching, aiming and firing bursts on the navigation mesh, with
// real physics under them. Headless, one thread; the time per iteration is one 60 Hz frame of
// the whole world, in this thread's processor time. Counters: the mean, median and 99th-percentile frame in microseconds and as
// a share of a 16.6 ms frame, timePerSoldier what each soldier adds, and perSoldierVs10 that cost
// against the same fight of 10 soldiers measured in the same run (the goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/support/FrameTimes.h"
#include "bench/support/WorldCheck.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/EnemyTypes.h"
#include "enemies/NPCAttack.h"
#include "enemies/NPCRegistry.h"
#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderLayer.h"
#include "gameplay/GameplayTypes.h"

namespace {

constexpr float kFrame = 1.f / 60;
// The soldiers of a line stand 1.5 m apart, the lines 24 m apart: in one line each, nobody stands
// in the way of anybody's shots.
constexpr float kSpacing = 1.5f, kLineGap = 24;
// Everybody engages and fires at whoever is across from him.
constexpr float kReach = 30;

struct Battle {
  engine::World world;
  std::vector<AI*> soldiers;

  explicit Battle(int count) {
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::installAnim(world);
    engine::installAudio(world, {});
    engine::installRender(world);  // the soldiers' figures
    engine::NavLayer& nav = engine::installNav(world, "");
    engine::installPhysics(world);
    registerGameplayTypes(world);
    registerEnemyTypes(world);
    engine::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::NavMeshSource>();
    const int perSide = count / 2;
    ground.addComponent<engine::BoxCollider>().size = {kSpacing * static_cast<float>(count - perSide) + 20, 1, kLineGap + 20};
    nav.rebuild();
    world.createObject("NPC Manager").addComponent<NPCRegistry>();
    for (int i = 0; i < count; ++i) {
      const bool enemy = i < perSide;
      const int slot = enemy ? i : i - perSide;
      const int inLine = enemy ? perSide : count - perSide;
      const float x = kSpacing * (static_cast<float>(slot) - 0.5f * static_cast<float>(inLine - 1));
      const float z = enemy ? kLineGap / 2 : -kLineGap / 2;
      engine::GameObject* s = world.instantiate(enemy ? "soldier_enemy" : "soldier_friend", {x, 0, z},
                                                glm::angleAxis(glm::radians(enemy ? 180.f : 0.f), glm::vec3(0, 1, 0)));
      if (!s) continue;
      AI* ai = s->getComponent<AI>();
      ai->followPlayer = false;
      ai->shootRange = ai->attackRange = kReach;  // everybody fires
      soldiers.push_back(ai);
    }
    frames(1);
    // Nobody dies: the benchmark measures the fight, not the clean-up.
    for (AI* ai : soldiers) ai->gameObject().getComponent<CharacterDamage>()->hitPoints = 1e9f;
    frames(3);  // past the first second of blindness and into the fight
  }
  void frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.runFrame(kFrame);
  }
  std::uint64_t rays() const {
    std::uint64_t n = 0;
    for (const AI* ai : soldiers) n += ai->sightRays();
    return n;
  }
  /// Soldiers that have fired a shot since game time `since`.
  std::size_t firing(double since = 0) const {
    return static_cast<std::size_t>(std::count_if(soldiers.begin(), soldiers.end(), [since](const AI* ai) {
      const NPCAttack* gun = ai->gameObject().getComponent<NPCAttack>();
      return gun && gun->lastShotTime > since;
    }));
  }
};

double timeFrame(engine::World& world) {
  return bench::threadMicroseconds([&] { world.runFrame(kFrame); });
}

void BM_SoldiersInCombat(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Battle battle(static_cast<int>(count));
  if (!bench::built(state, "soldiers", battle.soldiers.size(), count)) return;
  if (!bench::built(state, "soldiers firing", battle.firing())) return;
  const std::uint64_t raysBefore = battle.rays();
  const double timeBefore = battle.world.time().time();
  std::vector<double> frames;
  for (auto _ : state) {
    const double us = timeFrame(battle.world);
    state.SetIterationTime(us * 1e-6);
    frames.push_back(us);
  }
  const double gameSeconds = battle.world.time().time() - timeBefore;
  const auto soldiers = static_cast<double>(battle.soldiers.size());
  const bench::FrameTimes t = bench::summarise(frames);
  // The small fight again, as long, for the ratio in one run.
  Battle small(10);
  if (!bench::built(state, "soldiers of the small fight", small.soldiers.size(), 10)) return;
  std::vector<double> smallFrames;
  for (std::size_t i = 0; i < std::max<std::size_t>(frames.size(), 600); ++i) smallFrames.push_back(timeFrame(small.world));
  const bench::FrameTimes s = bench::summarise(smallFrames);
  state.counters["soldiers"] = soldiers;
  state.counters["firing"] = static_cast<double>(battle.firing(timeBefore));
  state.counters["sightRaysPerNpcPerSecond"] =
      static_cast<double>(battle.rays() - raysBefore) / (gameSeconds * soldiers);
  state.counters["meanUs"] = t.mean;
  state.counters["p50Us"] = t.p50;
  state.counters["p99Us"] = t.p99;
  state.counters["meanShare"] = t.mean / bench::kFrameBudgetUs;
  state.counters["p99Share"] = t.p99 / bench::kFrameBudgetUs;
  state.counters["timePerSoldierUs"] = t.mean / soldiers;
  state.counters["perSoldierVs10"] = (t.mean / soldiers) / (s.mean / 10);
}
BENCHMARK(BM_SoldiersInCombat)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
