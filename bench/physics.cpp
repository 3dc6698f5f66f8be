// The physics layer against raw Bullet on the same world: closest-hit rays through the wrapper
// and through btCollisionWorld::rayTest, sphere sweeps, overlap spheres, and a step with 200
// dynamic bodies through the wrapper (with its events) and straight into Bullet.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/support/WorldCheck.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::ColliderDesc;
using engine::ColliderShape;
using engine::PhysicsWorld;

// These counts also set what levelBuilt expects: 1,001 objects for the level, 1,201 with the
// falling bodies.
constexpr int kBoxes = 1000;
constexpr int kBodies = 200;
constexpr int kRays = 1024;
constexpr float kRayLength = 100.0f;
constexpr float kStep = 1.0f / 60.0f;

/// 1,000 static boxes of 1–3 m scattered over 100 × 100 m, on a ground slab.
std::unique_ptr<PhysicsWorld> makeLevel() {
  auto world = std::make_unique<PhysicsWorld>();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-50.0f, 50.0f), size(1.0f, 3.0f);
  ColliderDesc ground;
  ground.shape = ColliderShape::box({120, 1, 120});
  // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0, where the boxes stand.
  ground.position = {0, -0.5f, 0};
  world->createCollider(ground);
  for (int i = 0; i < kBoxes; ++i) {
    ColliderDesc box;
    const glm::vec3 extent(size(random), size(random), size(random));
    box.shape = ColliderShape::box(extent);
    // Raised by half its height to rest on the ground: a box 2 m tall has its centre at y = 1.
    box.position = {place(random), extent.y * 0.5f, place(random)};
    box.tag = "Stone";
    world->createCollider(box);
  }
  return world;
}

/// The world holds at least `wanted` colliders (the level's ground and boxes, and any bodies).
bool levelBuilt(benchmark::State& state, PhysicsWorld& world, int wanted = kBoxes + 1) {
  // Asks Bullet itself for the number of collision objects, so the check covers what really
  // reached the simulation.
  return bench::built(state, "colliders", static_cast<std::size_t>(world.bulletWorld().getNumCollisionObjects()),
                      static_cast<std::size_t>(wanted));
}

struct Ray {
  glm::vec3 origin, direction;
};

std::vector<Ray> makeRays() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-50.0f, 50.0f), height(0.3f, 2.5f), turn(-1.0f, 1.0f);
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    // The vertical part is cut to a tenth, which keeps most rays close to level and among the
    // boxes.
    glm::vec3 direction(turn(random), 0.1f * turn(random), turn(random));
    // A direction close to zero cannot be normalised reliably, so it is replaced by +x. Unit
    // length matters because BM_RaycastBulletRayTest multiplies the direction by kRayLength to
    // find the ray's end.
    if (glm::length(direction) < 1e-3f) direction = {1, 0, 0};
    rays.push_back({{place(random), height(random), place(random)}, glm::normalize(direction)});
  }
  return rays;
}

void BM_RaycastThroughWrapper(benchmark::State& state) {
  const auto world = makeLevel();
  if (!levelBuilt(state, *world)) return;
  const std::vector<Ray> rays = makeRays();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ % rays.size()];
    const auto hit = world->raycast(ray.origin, ray.direction, kRayLength);
    // Adds 1 for a hit and 0 for a miss. The share should agree with the one from
    // BM_RaycastBulletRayTest, which casts the same rays at the same level; a gap means that the
    // two are not doing equal work.
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastThroughWrapper);

void BM_RaycastBulletRayTest(benchmark::State& state) {
  const auto world = makeLevel();
  if (!levelBuilt(state, *world)) return;
  const std::vector<Ray> rays = makeRays();
  btDiscreteDynamicsWorld& bullet = world->bulletWorld();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ % rays.size()];
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    // Bullet takes two end points instead of a direction and a length: from x = -20 along +x the
    // ray ends at x = 80. The conversion is part of the timed work.
    const glm::vec3 end = ray.origin + ray.direction * kRayLength;
    const btVector3 to(end.x, end.y, end.z);
    // The callback keeps the closest hit so far, so each ray needs a new one.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    bullet.rayTest(from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBulletRayTest);

// Sphere sweeps of radius 0.4 over the arg's length (melee strikes sweep a few metres).
void BM_SphereCast(benchmark::State& state) {
  const auto world = makeLevel();
  if (!levelBuilt(state, *world)) return;
  const std::vector<Ray> rays = makeRays();
  const float length = static_cast<float>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ % rays.size()];
    benchmark::DoNotOptimize(world->sphereCast(ray.origin, 0.4f, ray.direction, length));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCast)->Arg(5)->Arg(100);

void BM_OverlapSphere(benchmark::State& state) {
  const auto world = makeLevel();
  if (!levelBuilt(state, *world)) return;
  const std::vector<Ray> rays = makeRays();
  std::size_t i = 0;
  for (auto _ : state) {
    // Only the origins of the rays are used, as centres for spheres of 3 m radius.
    benchmark::DoNotOptimize(world->overlapSphere(rays[i++ % rays.size()].origin, 3.0f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OverlapSphere);

/// The level with 200 boxes and balls dropped over it; `reset` puts them back at the start.
struct FallingBodies {
  // Initialised before the constructor's body runs, which already needs the level to add bodies to
  // it.
  std::unique_ptr<PhysicsWorld> world = makeLevel();
  std::vector<BodyId> bodies;
  std::vector<glm::vec3> starts;

  FallingBodies() {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-45.0f, 45.0f), height(4.0f, 12.0f);
    for (int i = 0; i < kBodies; ++i) {
      BodyDesc desc;
      // The lowest start, 4 m, is above the tallest box at 3 m, so nothing begins inside the
      // level.
      desc.position = {place(random), height(random), place(random)};
      const BodyId id = world->createBody(desc);
      ColliderDesc shape;
      // Ties the collider to the body just made. Odd numbers become balls and even ones boxes, 100
      // of each.
      shape.body = id;
      shape.shape = i % 2 ? ColliderShape::sphere(0.5f) : ColliderShape::box(glm::vec3(0.8f));
      world->createCollider(shape);
      bodies.push_back(id);
      // Kept in step with `bodies`: reset pairs the two lists by index.
      starts.push_back(desc.position);
    }
  }
  void reset() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      engine::PhysicsBody* body = world->body(bodies[i]);
      body->setPose(starts[i], glm::quat(1, 0, 0, 0));
      // Moving a body does not stop it, so both velocities are cleared; otherwise the next drop
      // would begin with the motion left from the last one.
      body->setVelocity(glm::vec3(0.0f));
      body->setAngularVelocity(glm::vec3(0.0f));
      // Bodies that have settled may be asleep, and a sleeping body would hang at its start
      // instead of falling.
      body->wakeUp();
    }
  }
};

// Each run of 180 steps (3 s: the fall, the impacts, the settling) starts from the same drop.
template <class Step>
void stepFallingBodies(benchmark::State& state, Step step) {
  FallingBodies scene;
  if (!levelBuilt(state, *scene.world, kBoxes + 1 + kBodies)) return;
  int steps = 0;
  for (auto _ : state) {
    // The counter is raised before the test, so the first reset comes ahead of step 180 and later
    // ones follow every 180 steps.
    if (++steps % 180 == 0) {
      // Putting 200 bodies back is not part of a step, so it is kept out of the measured time.
      state.PauseTiming();
      scene.reset();
      state.ResumeTiming();
    }
    step(*scene.world);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Step200BodiesThroughWrapper(benchmark::State& state) {
  stepFallingBodies(state, [](PhysicsWorld& world) { world.step(kStep); });
}
BENCHMARK(BM_Step200BodiesThroughWrapper)->Unit(benchmark::kMillisecond);

void BM_Step200BodiesBulletOnly(benchmark::State& state) {
  // With zero substeps Bullet advances once by exactly kStep, without collecting leftover time or
  // interpolating, so each iteration is one full step.
  stepFallingBodies(state, [](PhysicsWorld& world) { world.bulletWorld().stepSimulation(kStep, 0); });
}
BENCHMARK(BM_Step200BodiesBulletOnly)->Unit(benchmark::kMillisecond);

}  // namespace
