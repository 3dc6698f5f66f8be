#pragma once
// The navigation mesh: built from level triangles with Recast, cached as bytes, queried with
// Detour. Agents that walk on it live in NavAgents.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;

namespace engine {

class NavMesh;

enum class NavPathStatus {
  Complete,  ///< the path ends at the point of the mesh nearest the requested end
  Partial,   ///< the end cannot be reached: the path ends where the mesh comes closest to it
  None,      ///< no path: start or end is off the mesh, or an input was refused
};

/// A straight path: its corners from the start (first) to the end (last), both on the mesh.
struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  std::vector<glm::vec3> corners;
  /// Sum of the corner-to-corner distances.
  float length() const;
};

/// The result of a walk along the mesh surface from a start toward an end.
struct NavRaycastHit {
  bool hit = false;          ///< a mesh edge (wall or drop) stopped the walk before the end
  glm::vec3 position{0.0f};  ///< where the walk stopped, on the mesh (the end's xz when not hit)
  glm::vec3 normal{0.0f};    ///< the xz normal of the edge hit; zero when not hit
  float distance = 0.0f;     ///< from the start, on the mesh, to position
};

/// What building or loading gave: a mesh, or why there is none.
struct NavMeshResult {
  std::unique_ptr<NavMesh> mesh;  ///< null on failure
  std::string error;              ///< one sentence on failure, empty on success
  bool fromCache = false;         ///< loadOrBuild only: the mesh came from the cache file
  explicit operator bool() const { return mesh != nullptr; }
};

enum class NavCacheStatus {
  Loaded,   ///< the cache held a mesh for exactly these inputs
  Missing,  ///< no cache file
  Stale,    ///< a good file, but for other inputs or an older format: rebuild
  Corrupt,  ///< unreadable, truncated or damaged (already logged): rebuild
};

struct NavCacheLoad {
  std::unique_ptr<NavMesh> mesh;  ///< set only when status is Loaded
  NavCacheStatus status = NavCacheStatus::Missing;
  std::string error;  ///< why it was not loaded
  bool needsRebuild() const { return mesh == nullptr; }
};

/// A built navigation mesh (one Detour tile). Queries snap their points to the mesh within
/// snapExtents(): twice the agent radius sideways and the agent height up and down, so a
/// point at the feet of something standing near a wall still counts as on the mesh.
/// The mesh lies up to one cellHeight above the surface it was built from (Recast's voxels
/// round floors up), so points on it, agents' positions included, sit that little higher.
/// Queries share one Detour query object: use a mesh from one thread at a time.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds from a triangle list in world coordinates (Y up). Triangles with an index out of
  /// range or a non-finite corner are skipped with a log line; no usable triangle, settings
  /// out of range, or geometry with nothing walkable give an error, never a crash.
  static NavMeshResult build(const std::vector<glm::vec3>& vertices,
                             const std::vector<std::uint32_t>& indices,
                             const NavMeshSettings& settings = {});

  /// A hash of everything that shapes the mesh (geometry, settings, file and Detour format),
  /// to key a cache file with.
  static std::uint64_t inputHash(const std::vector<glm::vec3>& vertices,
                                 const std::vector<std::uint32_t>& indices,
                                 const NavMeshSettings& settings);

  /// The mesh as bytes, stamped with the hash of the inputs it was built from.
  std::vector<std::uint8_t> serialize(std::uint64_t inputHash) const;
  /// The mesh back from serialize(); a damaged byte anywhere gives Corrupt, never a crash.
  /// Logs nothing: the error says why.
  static NavCacheLoad deserialize(std::span<const std::uint8_t> bytes,
                                  std::uint64_t expectedHash);

  /// Writes serialize() to a file (folders are created); false with a log line on failure.
  bool save(const std::string& path, std::uint64_t inputHash) const;
  /// Reads a file written by save(). Missing is quiet; Corrupt is logged.
  static NavCacheLoad load(const std::string& path, std::uint64_t expectedHash);
  /// Loads the cache when it matches the inputs, else builds and rewrites the cache.
  static NavMeshResult loadOrBuild(const std::string& cachePath,
                                   const std::vector<glm::vec3>& vertices,
                                   const std::vector<std::uint32_t>& indices,
                                   const NavMeshSettings& settings = {});

  /// The straight path between two points, each snapped to the mesh.
  NavPath findPath(const glm::vec3& start, const glm::vec3& end) const;
  /// The mesh point nearest to point if one lies within maxDistance (> 0) of it.
  std::optional<glm::vec3> samplePosition(const glm::vec3& point, float maxDistance) const;
  /// Walks from start (snapped to the mesh) toward end's xz over the mesh surface. From a
  /// start off the mesh it reports a hit at the start, distance 0.
  NavRaycastHit raycast(const glm::vec3& start, const glm::vec3& end) const;
  /// True when some point of the mesh lies within tolerance (> 0) of point.
  bool isOnMesh(const glm::vec3& point, float tolerance) const;

  const NavMeshSettings& settings() const;
  glm::vec3 snapExtents() const;
  int polygonCount() const;
  /// The box the mesh was built in: the usable triangles' bounds, its top raised by the
  /// agent height (room to stand on the highest floor).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  /// The Detour mesh underneath, for debug drawing and measurements.
  const dtNavMesh& detour() const;

  struct Detour;  // the Detour objects; defined in NavMeshDetour.h for the nav code only

 private:
  friend class NavAgent;
  const Detour& detourState() const { return *detour_; }
  explicit NavMesh(std::unique_ptr<Detour> detour);
  /// Takes a Detour tile (allocated with dtAlloc) and makes a mesh of it; frees it on failure.
  static NavMeshResult fromTileData(unsigned char* data, int size,
                                    const NavMeshSettings& settings);

  std::unique_ptr<Detour> detour_;
};

}  // namespace engine
