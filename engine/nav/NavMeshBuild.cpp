// NavMeshBuild.cpp: level triangles to a Detour tile with Recast's single-mesh pipeline
// (voxelise, filter, erode by the agent radius, regions, contours, polygons, height detail).
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavChecks.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshDetour.h"

namespace engine {
namespace {

// A grid past this many cells a side costs hundreds of megabytes; a bigger cell is the fix.
constexpr int kMaxGridCells = 2048;
// Detour's own limit for a polygon; it refuses to pack a mesh with more.
constexpr int kVerticesPerPolygon = 6;
// Detour's query filter skips polygons that share no flag with it, so a walkable polygon needs at
// least one bit set.
constexpr unsigned short kWalkableFlag = 1;

/// Keeps Recast's last error so the build can say why it stopped.
class BuildContext : public rcContext {
 public:
  // True turns logging on; with it off, doLog would not be called and lastError would stay empty.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  // Keeps errors only, a later one replacing an earlier. The text is copied because the buffer
  // belongs to Recast's log call.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && length > 0) lastError.assign(message, static_cast<std::size_t>(length));
  }
};

// Recast objects must go back through their matching free function, not delete. Held in
// unique_ptrs with these deleters, they are released on every early return of build().
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

/// The triangles Recast gets: those whose indices and corners are usable.
struct Triangles {
  std::vector<float> vertices;
  std::vector<int> indices;
  // The bounds start inside out so that the first corner sets both. With no usable triangle they
  // stay that way, and build() returns before reading them.
  glm::vec3 boundsMin{std::numeric_limits<float>::max()};
  glm::vec3 boundsMax{std::numeric_limits<float>::lowest()};
  int count() const { return static_cast<int>(indices.size() / 3); }
};

// One line per reason with the first triangle's number, so a badly broken level does not flood the
// log.
void logSkipped(std::size_t count, std::size_t first, const std::string& why) {
  if (count == 0) return;
  logWarning("NavMesh::build: skipped " + std::to_string(count) + " triangle(s) " + why +
             " (first: triangle " + std::to_string(first) + ")");
}

Triangles gatherTriangles(const std::vector<glm::vec3>& vertices,
                          const std::vector<std::uint32_t>& indices) {
  Triangles out;
  out.vertices.reserve(vertices.size() * 3);
  // Every vertex is copied, even an unused or non-finite one, so that the indices keep their
  // meaning without remapping. Triangles that touch a non-finite one are dropped below.
  for (const glm::vec3& v : vertices) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});

  // Seven indices, for example, give two triangles and one ignored index.
  if (indices.size() % 3 != 0)
    logWarning("NavMesh::build: " + std::to_string(indices.size()) +
               " indices are not whole triangles; the last " + std::to_string(indices.size() % 3) +
               " are ignored");
  std::size_t badIndex = 0, firstBadIndex = 0, badCorner = 0, firstBadCorner = 0;
  const std::size_t triangles = indices.size() / 3;
  out.indices.reserve(triangles * 3);
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t* corner = &indices[t * 3];
    // Has to come before the finite test, which reads the vertices through these indices.
    if (corner[0] >= vertices.size() || corner[1] >= vertices.size() ||
        corner[2] >= vertices.size()) {
      if (badIndex++ == 0) firstBadIndex = t;
      continue;
    }
    if (!nav::isFinite(vertices[corner[0]]) || !nav::isFinite(vertices[corner[1]]) ||
        !nav::isFinite(vertices[corner[2]])) {
      if (badCorner++ == 0) firstBadCorner = t;
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      out.indices.push_back(static_cast<int>(corner[i]));
      // Only kept triangles widen the bounds, so a stray unused vertex cannot blow up the grid.
      out.boundsMin = glm::min(out.boundsMin, vertices[corner[i]]);
      out.boundsMax = glm::max(out.boundsMax, vertices[corner[i]]);
    }
  }
  logSkipped(badIndex, firstBadIndex, "with an index past the " +
                                          std::to_string(vertices.size()) + " vertices");
  logSkipped(badCorner, firstBadCorner, "with a non-finite corner");
  return out;
}

// The step is worded to follow "failed to": "build regions" gives "Recast failed to build
// regions", with Recast's own last error in brackets if there was one.
std::string recastFailure(const char* step, const BuildContext& context) {
  std::string message = std::string("navigation mesh: Recast failed to ") + step;
  if (!context.lastError.empty()) message += " (" + context.lastError + ")";
  return message;
}

}  // namespace

// Runs the steps in order and returns at the first failure with a sentence saying which one. The
// intermediate objects live only in this call; the packed tile alone is passed on.
NavMeshResult NavMesh::build(const std::vector<glm::vec3>& vertices,
                             const std::vector<std::uint32_t>& indices,
                             const NavMeshSettings& settings) {
  // Comes first because the cell sizes are divisors below.
  if (std::string problem = describeSettingsProblem(settings); !problem.empty())
    return {nullptr, problem};
  if (vertices.empty() || indices.size() < 3)
    return {nullptr, "navigation mesh: no level geometry (" + std::to_string(vertices.size()) +
                         " vertices, " + std::to_string(indices.size()) + " indices)"};
  // Recast takes int counts and offsets, and each vertex is three floats, so the limit is
  // 2147483647 / 3 = 715827882 vertices.
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
    return {nullptr, "navigation mesh: too many vertices (" + std::to_string(vertices.size()) + ")"};

  Triangles tris = gatherTriangles(vertices, indices);
  if (tris.count() == 0)
    return {nullptr, "navigation mesh: none of the " + std::to_string(indices.size() / 3) +
                         " triangles is usable (bad indices or non-finite corners)"};

  const float cs = settings.cellSize;
  const float ch = settings.cellHeight;
  int width = 0, height = 0;
  // Here height is the number of cells along z, not up. Recast rounds to the nearest cell, so an
  // extent under half a cell gives 0 and is refused below.
  rcCalcGridSize(nav::floats(tris.boundsMin), nav::floats(tris.boundsMax), cs, &width, &height);
  if (width <= 0 || height <= 0)
    return {nullptr, "navigation mesh: the geometry has no horizontal extent"};
  // With cells of 0.25 m the limit is 2048 * 0.25 = 512 m a side. Tested before the grid is
  // allocated.
  if (width > kMaxGridCells || height > kMaxGridCells)
    return {nullptr, "navigation mesh: the level (" + std::to_string(width) + " x " +
                         std::to_string(height) + " cells of " + nav::toText(cs) +
                         " m) is too large; raise cellSize"};

  // Rounded against the agent, so the mesh does not promise room that is missing: height and
  // radius up, climb down. With cells of 0.25, a height of 1.8 gives 8 (from 7.2), a climb of 0.4
  // gives 1 and a radius of 0.4 gives 2 (both from 1.6).
  const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
  const int maxEdgeLength = static_cast<int>(settings.maxEdgeLength / cs);
  // Square metres to cells: an area of 8 with cells of 0.25 is 8 / 0.0625 = 128 cells. Isolated
  // regions smaller than this are dropped.
  const int minRegionCells = static_cast<int>(settings.minRegionArea / (cs * cs));
  // A fixed number of cells, so the area it covers follows cellSize: 25 square metres at 0.25.
  const int mergeRegionCells = 400;  // small regions merge into neighbours: fewer slivers

  BuildContext context;
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, width, height, nav::floats(tris.boundsMin),
                                     nav::floats(tris.boundsMax), cs, ch))
    return {nullptr, recastFailure("allocate the voxel grid", context)};

  const int vertexCount = static_cast<int>(vertices.size());
  // The marking below writes only the triangles that are flat enough, so the rest must start as
  // unwalkable. They are still voxelised and act as obstacles. The test uses the upward part of
  // the normal, so a floor wound to face down does not count.
  std::vector<unsigned char> areas(static_cast<std::size_t>(tris.count()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, settings.agentMaxSlope, tris.vertices.data(), vertexCount,
                          tris.indices.data(), tris.count(), areas.data());
  if (!rcRasterizeTriangles(&context, tris.vertices.data(), vertexCount, tris.indices.data(),
                            areas.data(), tris.count(), *solid, walkableClimb))
    return {nullptr, recastFailure("voxelise the triangles", context)};
  // The order matters. The first filter opens low rises that can be stepped onto, and run after
  // the ledge filter it could reopen spans closed as ledges. The last one closes spans without
  // headroom for the agent.
  rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
  rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact))
    return {nullptr, recastFailure("compact the voxels", context)};
  // The compact form replaces the solid voxels; freeing them here lowers the peak memory of the
  // steps that follow.
  solid.reset();
  // Pulls the walkable area back from walls and drops, so that queries can treat the agent as a
  // point. It must precede the distance field and regions, which are made from what is left.
  if (!rcErodeWalkableArea(&context, walkableRadius, *compact))
    return {nullptr, recastFailure("erode by the agent radius", context)};
  if (!rcBuildDistanceField(&context, *compact))
    return {nullptr, recastFailure("build the distance field", context)};
  // Needs the distance field built above. The 0 is the border width: a single tile has no
  // neighbours to overlap.
  if (!rcBuildRegions(&context, *compact, 0, minRegionCells, mergeRegionCells))
    return {nullptr, recastFailure("build regions", context)};

  std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
  // The simplified outline may stray 1.3 cells from the voxel edge, about 0.33 m with cells of
  // 0.25; maxEdgeLength is in cells too.
  if (!contours || !rcBuildContours(&context, *compact, 1.3f, maxEdgeLength, *contours))
    return {nullptr, recastFailure("trace contours", context)};
  std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, kVerticesPerPolygon, *polys))
    return {nullptr, recastFailure("build polygons", context)};
  // Recast can succeed with no polygons. Caught here, the error names the likely cause instead of
  // a packing failure.
  if (polys->npolys == 0)
    return {nullptr, "navigation mesh: nothing walkable in " + std::to_string(tris.count()) +
                         " triangles (too steep, too low or too narrow for the agent)"};
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
  // Samples the floor every 6 cells (1.5 m at 0.25) and keeps the detail surface within about one
  // cellHeight of it, so heights follow slopes and stairs better than the flat polygons would.
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, 6.0f * cs, 1.0f * ch, *detail))
    return {nullptr, recastFailure("build the height detail", context)};

  // Recast leaves the flags zero, and Detour's filter would then pass over every polygon.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts given to Recast above.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  // Polygon vertices are stored as cell steps from this corner, so the bounds must be the polygon
  // mesh's own.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cs;
  params.ch = ch;
  // The tree lets queries find polygons by box without testing each one in the tile.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size))
    return {nullptr, "navigation mesh: Detour could not pack " + std::to_string(polys->nverts) +
                         " vertices into one tile (over 65535?); raise cellSize"};
  // The tile now belongs to fromTileData, which frees it on failure, so it must not be freed here.
  return fromTileData(data, size, settings);
}

}  // namespace engine
