// Frame cost and scene loading of the engine core.
#include <benchmark/benchmark.h>

#include "bench/support/WorldCheck.h"
#include "engine/app/SandboxComponents.h"
#include "engine/core/World.h"
#include "engine/reflect/SceneReader.h"

using namespace engine;

namespace {

// Gives twice as many game objects as it is asked for, because each spinner carries an Arm child
// without components. The spinners fill rows of 50 along x: number 120 stands at x = 20, z = 2.
Json sceneOf(int objects) {
  Json list = Json::array();
  for (int i = 0; i < objects; ++i)
    list.push_back({{"name", "Spinner" + std::to_string(i)},
                    {"position", {i % 50, 0, i / 50}},
                    {"components", Json::array({{{"type", "Spinner"}, {"speed", 45}}})},
                    {"children", Json::array({{{"name", "Arm"}, {"position", {1, 0, 0}}}})}});
  return {{"name", "Bench"}, {"objects", list}};
}

// The names are the keys that scene JSON uses: "Spinner" has to match the type string written by
// sceneOf, or its components cannot be resolved.
void registerTypes(World& w) {
  w.registry().add<Spinner>("Spinner");
  w.registry().add<Counter>("Counter");
}

// A frame of the core alone: 2,000 updating components in 4,000 objects.
void BM_FrameWith2000Components(benchmark::State& state) {
  World world;
  registerTypes(world);
  SceneBuild build;
  std::string error;
  SceneReader(world).readScene(sceneOf(2000), "bench", build, error);
  world.adopt(build, world.activeScene());
  // Counted in the world after adopt, so a failed read ends the benchmark here instead of timing
  // an empty frame.
  if (!bench::built(state, "spinners", world.findObjectsOfType<Spinner>().size(), 2000)) return;
  for (auto _ : state) world.runFrame(1.f / 60);
}
BENCHMARK(BM_FrameWith2000Components)->Unit(benchmark::kMicrosecond);

// Reading and building a scene of 1,000 objects with components and children.
void BM_SceneBuild1000Objects(benchmark::State& state) {
  World world;
  registerTypes(world);
  const Json doc = sceneOf(1000);
  for (auto _ : state) {
    // Each pass fills a new build, so objects do not pile up between passes; freeing it at the end
    // of the pass is timed too.
    SceneBuild build;
    std::string error;
    SceneReader(world).readScene(doc, "bench", build, error);
    if (!bench::built(state, "objects", build.objects.size(), 1000)) break;
    benchmark::DoNotOptimize(build.objects.size());
  }
}
BENCHMARK(BM_SceneBuild1000Objects)->Unit(benchmark::kMillisecond);

// Cloning a small object tree at run time, as bullets and effects are spawned.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  World world;
  registerTypes(world);
  GameObject& original = world.createObject("Original");
  original.addComponent<Spinner>();
  world.createObject("Child", &original).addComponent<Counter>();
  for (auto _ : state) {
    GameObject* copy = world.instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    if (!bench::built(state, "copies", copy ? 1 : 0)) break;
    world.destroy(*copy);
    // The frame is inside the timed loop, so the figure covers a clone, a destroy and one whole
    // world frame.
    world.runFrame(1.f / 60);
  }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
