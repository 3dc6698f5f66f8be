#pragma once
// The Detour objects behind a NavMesh, shared by the navigation sources only (not a public
// header: the game sees NavMesh.h).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace nav {

struct FreeDetourMesh {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct FreeDetourQuery {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

inline const float* floats(const glm::vec3& v) { return &v.x; }
inline float* floats(glm::vec3& v) { return &v.x; }
inline glm::vec3 toVec3(const float* f) { return {f[0], f[1], f[2]}; }

/// Longest polygon corridor a path may have; longer paths come back partial.
constexpr int kMaxPathPolygons = 1024;
/// Search nodes of the shared query: enough for kMaxPathPolygons-long searches.
constexpr int kQueryNodes = 4096;

}  // namespace nav

struct NavMesh::Detour {
  // The mesh comes first so that it is freed last: the query points into it.
  std::unique_ptr<dtNavMesh, nav::FreeDetourMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, nav::FreeDetourQuery> query;
  dtQueryFilter filter;  // every polygon is walkable (flag 1), all of one cost
  NavMeshSettings settings;
  glm::vec3 extents{0.0f};

  /// Nearest polygon within the half extents around point, 0 if none; onMesh gets its point.
  dtPolyRef nearest(const glm::vec3& point, const glm::vec3& halfExtents,
                    glm::vec3& onMesh) const;
  dtPolyRef snap(const glm::vec3& point, glm::vec3& onMesh) const {
    return nearest(point, extents, onMesh);
  }

  struct Plan {
    NavPathStatus status = NavPathStatus::None;
    std::vector<dtPolyRef> polygons;
    glm::vec3 end{0.0f};  ///< where the path ends, in its last polygon
  };
  /// The polygon corridor from a start already on the mesh toward end (snapped here).
  Plan plan(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& end) const;
  /// The corners of the straight path through a corridor, start and end included.
  std::vector<glm::vec3> straighten(const glm::vec3& start, const glm::vec3& end,
                                    const dtPolyRef* polygons, int count) const;
};

}  // namespace engine
