// NavMesh.cpp: the mesh's Detour objects and its queries (paths, nearest points, rays).
#include "engine/nav/NavMesh.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavChecks.h"
#include "engine/nav/NavMeshDetour.h"
#include "engine/nav/NavTileCheck.h"

namespace engine {

// Sums the straight legs between neighbouring corners; an empty path or a single corner gives 0.
float NavPath::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

NavMesh::NavMesh(std::unique_ptr<Detour> detour) : detour_(std::move(detour)) {}
NavMesh::~NavMesh() = default;

// Takes ownership of data on every route: it is freed here on failure or handed to the Detour
// mesh. It must come from Detour's allocator, since dtFree releases it. A negative size is checked
// as an empty tile.
NavMeshResult NavMesh::fromTileData(unsigned char* data, int size,
                                    const NavMeshSettings& settings) {
  // Detour follows the tile's counts and indices without a bound: a tile that does not check
  // out never reaches it, whether it came from a cache file or from our own build.
  if (std::string problem = nav::describeTileProblem({data, static_cast<std::size_t>(size > 0 ? size : 0)});
      !problem.empty()) {
    dtFree(data);
    return {nullptr, "navigation mesh: " + problem};
  }
  auto detour = std::make_unique<Detour>();
  detour->settings = settings;
  // Half sizes of the search box for snapping points. With agentRadius 0.4 and cellSize 0.2, for
  // example, it reaches 1.0 to each side and one agent height up and down.
  detour->extents = {2.0f * settings.agentRadius + settings.cellSize, settings.agentHeight,
                     2.0f * settings.agentRadius + settings.cellSize};
  detour->mesh.reset(dtAllocNavMesh());
  detour->query.reset(dtAllocNavMeshQuery());
  if (!detour->mesh || !detour->query) {
    dtFree(data);
    return {nullptr, "navigation mesh: out of memory"};
  }
  // DT_TILE_FREE_DATA makes the mesh free the tile when it is destroyed. Past this point data must
  // not be freed here, which is why the query failure below just returns.
  if (dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh takes the data only when init succeeds
    return {nullptr, "navigation mesh: Detour refused the tile data"};
  }
  if (dtStatusFailed(detour->query->init(detour->mesh.get(), nav::kQueryNodes)))
    return {nullptr, "navigation mesh: could not set up the Detour query"};
  // Accepts a polygon with at least one of the 16 flag bits set and excludes none; Detour's filter
  // rejects a polygon whose flags are 0.
  detour->filter.setIncludeFlags(0xffff);
  detour->filter.setExcludeFlags(0);
  return {std::unique_ptr<NavMesh>(new NavMesh(std::move(detour))), {}};
}

// Returns 0 both when the query fails and when the box holds no polygon, so callers test the
// reference before using onMesh.
dtPolyRef NavMesh::Detour::nearest(const glm::vec3& point, const glm::vec3& halfExtents,
                                   glm::vec3& onMesh) const {
  dtPolyRef ref = 0;
  // Starts as the query point because Detour leaves the output alone when it finds nothing.
  float found[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(query->findNearestPoly(nav::floats(point), nav::floats(halfExtents), &filter,
                                            &ref, found)))
    return 0;
  onMesh = nav::toVec3(found);
  return ref;
}

// start must already lie on startRef; only the end is snapped here. A default Plan is returned
// when either end has no polygon or the search fails, and callers test its status for None.
NavMesh::Detour::Plan NavMesh::Detour::plan(dtPolyRef startRef, const glm::vec3& start,
                                            const glm::vec3& end) const {
  Plan result;
  glm::vec3 endOnMesh;
  const dtPolyRef endRef = snap(end, endOnMesh);
  if (startRef == 0 || endRef == 0) return result;
  result.polygons.resize(nav::kMaxPathPolygons);
  int count = 0;
  const dtStatus status =
      query->findPath(startRef, endRef, nav::floats(start), nav::floats(endOnMesh), &filter,
                      result.polygons.data(), &count, nav::kMaxPathPolygons);
  if (dtStatusFailed(status) || count <= 0) {
    result.polygons.clear();
    return result;
  }
  result.polygons.resize(static_cast<std::size_t>(count));
  // Detour reports success even for a path that falls short, so the last polygon decides. A route
  // cut off at kMaxPathPolygons also ends elsewhere and counts as Partial.
  if (result.polygons.back() == endRef) {
    result.status = NavPathStatus::Complete;
    result.end = endOnMesh;
  } else {
    // Walk toward the best guess: the point of the last reachable polygon nearest the end.
    result.status = NavPathStatus::Partial;
    // Gives the end a defined value in case the closest-point call below fails.
    result.end = endOnMesh;
    query->closestPointOnPoly(result.polygons.back(), nav::floats(endOnMesh),
                              nav::floats(result.end), nullptr);
  }
  return result;
}

std::vector<glm::vec3> NavMesh::Detour::straighten(const glm::vec3& start, const glm::vec3& end,
                                                   const dtPolyRef* polygons,
                                                   int count) const {
  // Three polygons share two portals, so at most 4 corners come out and 5 fit. An empty polygon
  // list makes Detour fail, which gives an empty result.
  const int capacity = count + 2;  // at most one corner per portal, plus both ends
  std::vector<float> points(static_cast<std::size_t>(capacity) * 3);
  int corners = 0;
  if (dtStatusFailed(query->findStraightPath(nav::floats(start), nav::floats(end), polygons, count,
                                             points.data(), nullptr, nullptr, &corners,
                                             capacity)))
    return {};
  std::vector<glm::vec3> result;
  result.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) result.push_back(nav::toVec3(&points[i * 3]));
  return result;
}

// The path begins at the snapped start, not at the point passed in. Its status is set only once
// corners exist, so a path with a status other than None has something to walk.
NavPath NavMesh::findPath(const glm::vec3& start, const glm::vec3& end) const {
  NavPath path;
  if (!nav::checkPoint("NavMesh::findPath", "start", start) ||
      !nav::checkPoint("NavMesh::findPath", "end", end))
    return path;
  glm::vec3 from;
  const dtPolyRef startRef = detour_->snap(start, from);
  if (startRef == 0) return path;
  const Detour::Plan plan = detour_->plan(startRef, from, end);
  if (plan.status == NavPathStatus::None) return path;
  path.corners = detour_->straighten(from, plan.end, plan.polygons.data(),
                                     static_cast<int>(plan.polygons.size()));
  if (!path.corners.empty()) path.status = plan.status;
  return path;
}

std::optional<glm::vec3> NavMesh::samplePosition(const glm::vec3& point, float maxDistance) const {
  if (!nav::checkPoint("NavMesh::samplePosition", "point", point) ||
      !nav::checkRange("NavMesh::samplePosition", "maxDistance", maxDistance, 1e-4f, 1e5f))
    return std::nullopt;
  glm::vec3 found;
  // maxDistance serves as the half size of a cube. With maxDistance 1, a point 0.9 away on both x
  // and z is found, but it is 1.27 away and fails the distance test.
  if (detour_->nearest(point, glm::vec3(maxDistance), found) == 0) return std::nullopt;
  // The search box reaches past the sphere in its corners.
  if (glm::distance(found, point) > maxDistance) return std::nullopt;
  return found;
}

bool NavMesh::isOnMesh(const glm::vec3& point, float tolerance) const {
  // The tolerance goes through the same range check, so a value below 1e-4, 0 included, is logged
  // and gives false.
  return samplePosition(point, tolerance).has_value();
}

NavRaycastHit NavMesh::raycast(const glm::vec3& start, const glm::vec3& end) const {
  NavRaycastHit result;
  // Blocked at the start is the default answer, so bad input or a start off the mesh never reads
  // as a clear line.
  result.hit = true;
  result.position = start;
  if (!nav::checkPoint("NavMesh::raycast", "start", start) ||
      !nav::checkPoint("NavMesh::raycast", "end", end))
    return result;
  glm::vec3 from;
  const dtPolyRef startRef = detour_->snap(start, from);
  if (startRef == 0) return result;

  float t = 0.0f;
  float normal[3] = {0.0f, 0.0f, 0.0f};
  std::vector<dtPolyRef> visited(nav::kMaxPathPolygons);
  int count = 0;
  // Detour casts on the ground plane and ignores height. Giving the target the start's height
  // keeps the interpolated point below level until the surface height is looked up.
  const glm::vec3 to{end.x, from.y, end.z};
  if (dtStatusFailed(detour_->query->raycast(startRef, nav::floats(from), nav::floats(to),
                                             &detour_->filter, &t, normal, visited.data(), &count,
                                             nav::kMaxPathPolygons)) ||
      count <= 0) {
    result.position = from;
    return result;
  }
  result.hit = t <= 1.0f;  // Detour gives FLT_MAX when the walk reaches the end
  // t is the fraction of the way covered: from x 2 to x 10 with t 0.25, the ray stops at x 4.
  const glm::vec3 flat = result.hit ? from + (to - from) * t : to;
  // The stop lies on the last polygon's edge; its closest point gives the surface height.
  glm::vec3 onSurface = flat;
  // onSurface starts as flat, so the height falls back to the start's if this lookup fails.
  detour_->query->closestPointOnPoly(visited[static_cast<std::size_t>(count) - 1],
                                     nav::floats(flat), nav::floats(onSurface), nullptr);
  // Only the height comes from the polygon; x and z stay exactly on the ray.
  result.position = {flat.x, onSurface.y, flat.z};
  result.normal = result.hit ? nav::toVec3(normal) : glm::vec3(0.0f);
  // Measured in a straight line from the snapped start, including the height difference, not along
  // the surface.
  result.distance = glm::distance(from, result.position);
  return result;
}

const NavMeshSettings& NavMesh::settings() const { return detour_->settings; }
glm::vec3 NavMesh::snapExtents() const { return detour_->extents; }
const dtNavMesh& NavMesh::detour() const { return *detour_->mesh; }

int NavMesh::polygonCount() const {
  // The mesh is built from a single tile, so tile 0 describes all of it. The cast selects the
  // const getTile(), because dtNavMesh keeps its non-const overload private.
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*detour_->mesh).getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

glm::vec3 NavMesh::boundsMin() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*detour_->mesh).getTile(0);
  // A zero vector stands for the corner when the tile has no header, and boundsMax() does the
  // same, so the bounds collapse to a point at the origin.
  return tile && tile->header ? nav::toVec3(tile->header->bmin) : glm::vec3(0.0f);
}

glm::vec3 NavMesh::boundsMax() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*detour_->mesh).getTile(0);
  return tile && tile->header ? nav::toVec3(tile->header->bmax) : glm::vec3(0.0f);
}

}  // namespace engine
