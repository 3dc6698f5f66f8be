// Frame cost of soldiers in combat: two lines of soldiers of opposite sides facing each other
// across open ground, every one watching, aiming, firing bursts and walking on the navigation
// mesh, with real physics under them. Headless, one thread; the time per iteration is one 60 Hz
// frame of the whole world, so time / 16.6 ms is the share of a frame the fight costs.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/EnemyTypes.h"
#include "enemies/NPCRegistry.h"
#include "engine/anim/AnimLayer.h"
#include "engine/audio/AudioLayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/GameplayTypes.h"

namespace {

constexpr float kFrame = 1.f / 60;

struct Battle {
  engine::World world;
  std::vector<AI*> soldiers;

  explicit Battle(int count) {
    engine::setConsoleLevel(engine::LogLevel::Error);
    engine::installAnim(world);
    engine::installAudio(world, {});
    engine::NavLayer& nav = engine::installNav(world, "");
    engine::installPhysics(world);
    registerGameplayTypes(world);
    registerEnemyTypes(world);
    engine::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::NavMeshSource>();
    ground.addComponent<engine::BoxCollider>().size = {120, 1, 60};
    nav.rebuild();
    world.createObject("NPC Manager").addComponent<NPCRegistry>();
    const int perSide = count / 2;
    for (int i = 0; i < count; ++i) {
      const bool enemy = i < perSide;
      const int slot = enemy ? i : i - perSide;
      const glm::vec3 at(-0.75f * perSide + 1.5f * slot, 0, enemy ? 12 : -12);
      engine::GameObject* s = world.instantiate(enemy ? "soldier_enemy" : "soldier_friend", at,
                                                glm::angleAxis(glm::radians(enemy ? 180.f : 0.f), glm::vec3(0, 1, 0)));
      if (!s) continue;
      AI* ai = s->getComponent<AI>();
      ai->followPlayer = false;
      ai->shootRange = 30;  // the lines are 24 apart: everybody fires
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
};

void BM_SoldiersInCombat(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  const std::uint64_t raysBefore = battle.rays();
  const double timeBefore = battle.world.time().time();
  for (auto _ : state) battle.world.runFrame(kFrame);
  const double gameSeconds = battle.world.time().time() - timeBefore;
  const double perNpcSecond = static_cast<double>(battle.rays() - raysBefore) /
                              (gameSeconds * static_cast<double>(battle.soldiers.size()));
  state.counters["soldiers"] = static_cast<double>(battle.soldiers.size());
  state.counters["sightRaysPerNpcPerSecond"] = perNpcSecond;
}
BENCHMARK(BM_SoldiersInCombat)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
