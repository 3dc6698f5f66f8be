// Frame cost of soldiers in combat: two lines of soldiers of opposite sides facing each other
// across open ground, every one watching, aiming and firing bursts on the navigation mesh, with real physics under them. Headless, one thread; the time per iteration is one 60 Hz
// frame of the whole world, so time / 16.6 ms is the share of a frame the fight costs, and
// timePerSoldier what each soldier adds to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>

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

void BM_SoldiersInCombat(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Battle battle(static_cast<int>(count));
  if (!bench::built(state, "soldiers", battle.soldiers.size(), count)) return;
  if (!bench::built(state, "soldiers firing", battle.firing())) return;
  const std::uint64_t raysBefore = battle.rays();
  const double timeBefore = battle.world.time().time();
  for (auto _ : state) battle.world.runFrame(kFrame);
  const double gameSeconds = battle.world.time().time() - timeBefore;
  const auto soldiers = static_cast<double>(battle.soldiers.size());
  state.counters["soldiers"] = soldiers;
  state.counters["firing"] = static_cast<double>(battle.firing(timeBefore));
  state.counters["sightRaysPerNpcPerSecond"] =
      static_cast<double>(battle.rays() - raysBefore) / (gameSeconds * soldiers);
  // The frame's time shared out over the soldiers in it.
  state.counters["timePerSoldier"] =
      benchmark::Counter(soldiers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoldiersInCombat)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
