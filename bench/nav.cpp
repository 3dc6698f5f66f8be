// Navigation speed: building a 100 x 100 m level with 40 boxes, path queries through the
// engine against raw Detour on the same mesh, and one update of 50 walking agents.
#include <benchmark/benchmark.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bench/support/WorldCheck.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgents.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace {

using engine::NavMesh;

/// A 100 m floor with 40 boxes of 2-6 m sides and 1-4 m heights, the same every run.
using Level = engine::test::TestLevel;

// The fixed seed makes the boxes repeat from run to run. A box grows from its low corner towards
// positive x and z, so one that starts at 45 with a 6 m side reaches 51, just past the floor's
// edge at 50.
Level makeLevel() {
  Level level;
  level.floor(50.0f);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> where(-45.0f, 45.0f), side(2.0f, 6.0f), tall(1.0f, 4.0f);
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 lo{where(random), 0.0f, where(random)};
    level.box({lo, lo + glm::vec3(side(random), tall(random), side(random))});
  }
  return level;
}

// Made on the first call and kept for the life of the process, so the benchmarks here share one
// geometry.
const Level& level() {
  static const Level made = makeLevel();
  return made;
}

// Built once, on first use, with the default settings. A failed build is logged and not tried
// again, so callers go through meshBuilt before they use the pointer.
const std::shared_ptr<const NavMesh>& mesh() {
  static const std::shared_ptr<const NavMesh> built = [] {
    engine::NavMeshResult r = NavMesh::build(level().vertices, level().indices);
    if (!r) engine::logError("bench nav: " + r.error);
    return std::shared_ptr<const NavMesh>(std::move(r.mesh));
  }();
  return built;
}

/// The level's mesh came out with polygons (every query benchmark needs it).
bool meshBuilt(benchmark::State& state) {
  // A null mesh counts as zero polygons, which avoids dereferencing it and lets the check report
  // the failure.
  return bench::built(state, "navigation polygons", mesh() ? static_cast<std::size_t>(mesh()->polygonCount()) : 0);
}

/// Points on the mesh, spread over the whole level.
std::vector<glm::vec3> meshPoints(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> where(-49.0f, 49.0f);
  std::vector<glm::vec3> points;
  // Draws again until enough positions have landed on the mesh, so the result has exactly `count`
  // points. The loop ends only if the mesh has ground to find, which is why meshBuilt comes first
  // in the callers.
  while (points.size() < count) {
    if (auto p = mesh()->samplePosition({where(random), 0.0f, where(random)}, 1.0f))
      points.push_back(*p);
  }
  return points;
}

void BM_NavBuild(benchmark::State& state) {
  engine::NavMeshSettings settings;
  // The argument is in centimetres, as benchmark arguments are integers: 30 becomes a cell of 0.30
  // m.
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  int polygons = 0;
  for (auto _ : state) {
    engine::NavMeshResult r = NavMesh::build(level().vertices, level().indices, settings);
    if (!r) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    // Kept outside the loop so that the counter can report the last build after the timing ends.
    polygons = r.mesh->polygonCount();
    if (!bench::built(state, "navigation polygons", static_cast<std::size_t>(polygons))) break;
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBuild)->ArgName("cell_cm")->Arg(30)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_NavFindPath(benchmark::State& state) {
  if (!meshBuilt(state)) return;
  // Count and seed must stay equal to those in BM_NavFindPathRawDetour, or the two benchmarks no
  // longer answer the same queries.
  const std::vector<glm::vec3> points = meshPoints(2048, 11);
  std::size_t i = 0, corners = 0;
  for (auto _ : state) {
    const engine::NavPath path = mesh()->findPath(points[i], points[i + 1]);
    corners += path.corners.size();
    benchmark::DoNotOptimize(path.corners.data());
    // Points are used in pairs, start then goal, so 2048 points give 1024 queries. The count must
    // be even: i then stays even and i + 1 is at most 2047 before the wrap to 0.
    i = (i + 2) % points.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["corners"] =
      static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavFindPath);

/// The same queries on the same mesh straight through Detour: what the wrapper is held to.
void BM_NavFindPathRawDetour(benchmark::State& state) {
  if (!meshBuilt(state)) return;
  const std::vector<glm::vec3> points = meshPoints(2048, 11);
  dtNavMeshQuery query;
  // The second argument is the size of the search's node pool, which limits how far one query can
  // explore.
  query.init(&mesh()->detour(), 4096);
  dtQueryFilter filter;
  // The mesh's own snapping box, passed to Detour as three consecutive floats through the address
  // of x.
  const glm::vec3 extents = mesh()->snapExtents();
  constexpr int kMax = 1024;
  std::vector<dtPolyRef> polys(kMax);
  // Detour writes three floats for each corner, so kMax corners need 3072.
  std::vector<float> straight(kMax * 3);
  std::size_t i = 0, corners = 0;
  for (auto _ : state) {
    const float* a = &points[i].x;
    const float* b = &points[i + 1].x;
    dtPolyRef startRef = 0, endRef = 0;
    float from[3], to[3];
    // Each end is first snapped onto a polygon, since findPath works from polygon references and
    // points on them. If nothing is in reach the reference stays 0, and the query yields no
    // polygons and no corners.
    query.findNearestPoly(a, &extents.x, &filter, &startRef, from);
    query.findNearestPoly(b, &extents.x, &filter, &endRef, to);
    int count = 0, straightCount = 0;
    query.findPath(startRef, endRef, from, to, &filter, polys.data(), &count, kMax);
    // Turns the corridor of polygons into corner points. The null arguments decline the optional
    // corner flags and polygon references.
    query.findStraightPath(from, to, polys.data(), count, straight.data(), nullptr, nullptr,
                           &straightCount, kMax);
    corners += static_cast<std::size_t>(straightCount);
    benchmark::DoNotOptimize(straight.data());
    i = (i + 2) % points.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["corners"] =
      static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavFindPathRawDetour);

/// One frame of 50 agents walking across the level; arrivals take a new destination inside
/// the timed loop, as they would in play.
void BM_NavAgentsUpdate50(benchmark::State& state) {
  if (!meshBuilt(state)) return;
  const std::vector<glm::vec3> starts = meshPoints(50, 3);
  const std::vector<glm::vec3> goals = meshPoints(4096, 5);
  engine::NavAgents agents(mesh());
  std::vector<engine::NavAgentId> ids;
  std::size_t next = 0;
  for (const glm::vec3& p : starts) {
    ids.push_back(agents.add(p, {.speed = 6.0f, .acceleration = 60.0f, .stoppingDistance = 0.5f}));
    // The 50 agents take goals 0 to 49, so the first retarget in the timed loop takes goal 50; the
    // modulo starts the list over after 4096.
    agents.find(ids.back())->setDestination(goals[next++ % goals.size()]);
  }
  if (!bench::built(state, "walking agents", agents.size(), starts.size())) return;
  std::int64_t retargets = 0;
  for (auto _ : state) {
    agents.update(1.0f / 60.0f);
    for (const engine::NavAgentId id : ids) {
      engine::NavAgent* agent = agents.find(id);
      // An agent without a path is sent on as well as one that has arrived, otherwise it would
      // stand idle and make later frames cheaper.
      if (agent->hasArrived() || !agent->hasPath()) {
        agent->setDestination(goals[next++ % goals.size()]);
        ++retargets;
      }
    }
  }
  state.counters["retargets_per_frame"] =
      static_cast<double>(retargets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavAgentsUpdate50)->Unit(benchmark::kMicrosecond);

}  // namespace
