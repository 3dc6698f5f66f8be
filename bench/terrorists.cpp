// Frame cost of terrorists in combat: a line of alerted terrorists of the fighting kinds across
// open ground from the player, every one turning, aiming and firing enemy bullets at him, on the
// navigation mesh with real physics under them. Headless, one thread; the time per iteration is
// one 60 Hz frame of the whole world (compare it with bench_npc's soldiers of the same count).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/support/WorldCheck.h"
#include "enemies/EnemyTypes.h"
#include "enemies/TerroristController.h"
#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderLayer.h"
#include "gameplay/GameplayTypes.h"
#include "player/FPSPlayer.h"
#include "player/PlayerTypes.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kSpacing = 1.5f, kDistance = 20;
// The kinds that fire from where they stand or run to, in turn along the line.
constexpr const char* kKinds[] = {"terrorist_soldier", "terrorist_commandor", "terrorist_chief", "terrorist_ranger",
                                  "terrorist_tactical"};

struct Fight {
  engine::World world;
  std::vector<TerroristController*> terrorists;

  explicit Fight(int count) {
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::installAnim(world);
    engine::installAudio(world, {});
    engine::installRender(world);  // the figures
    engine::NavLayer& nav = engine::installNav(world, "");
    engine::installPhysics(world);
    registerGameplayTypes(world);
    registerEnemyTypes(world);
    registerPlayerTypes(world);
    engine::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::NavMeshSource>();
    ground.addComponent<engine::BoxCollider>().size = {kSpacing * static_cast<float>(count) + 20, 1, kDistance + 20};
    nav.rebuild();

    engine::GameObject& player = world.createObject("Player");
    player.setTag("Player");
    player.setLayer(11);
    player.transform().setPosition({0, 1, -kDistance / 2});
    auto& capsule = player.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2;
    player.addComponent<FPSPlayer>().invulnerable = true;
    world.createObject("HitPoint", &player).setTag("PlayerHitPoint");

    for (int i = 0; i < count; ++i) {
      const float x = kSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1));
      engine::GameObject* t = world.instantiate(kKinds[static_cast<std::size_t>(i) % std::size(kKinds)],
                                                {x, 0, kDistance / 2}, glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
      if (!t) continue;
      auto* c = t->getComponent<TerroristController>();
      if (!c) continue;
      // Nobody dies: the benchmark measures the fight, not the clean-up.
      c->Health = c->totalhealth = 1e9f;
      terrorists.push_back(c);
    }
    frames(1.2);  // past the set-up
    for (TerroristController* t : terrorists) t->getAlert();
    frames(4);  // into the fight
  }
  void frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.runFrame(kFrame);
  }
  int shots() const {
    int n = 0;
    for (const TerroristController* t : terrorists) n += t->shotsFired;
    return n;
  }
  std::size_t firing(int const* before) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < terrorists.size(); ++i) n += terrorists[i]->shotsFired > before[i] ? 1 : 0;
    return n;
  }
};

void BM_TerroristsInCombat(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Fight fight(static_cast<int>(count));
  if (!bench::built(state, "terrorists", fight.terrorists.size(), count)) return;
  if (!bench::built(state, "shots fired", static_cast<std::size_t>(fight.shots()))) return;
  std::vector<int> before;
  for (const TerroristController* t : fight.terrorists) before.push_back(t->shotsFired);
  for (auto _ : state) fight.world.runFrame(kFrame);
  const auto terrorists = static_cast<double>(fight.terrorists.size());
  state.counters["terrorists"] = terrorists;
  state.counters["firing"] = static_cast<double>(fight.firing(before.data()));
  state.counters["timePerTerrorist"] =
      benchmark::Counter(terrorists, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TerroristsInCombat)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
