#pragma once
// Navigation in the world: the mesh built when a scene loads, and the agent component.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/nav/NavAgents.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/Registry.h"

namespace engine {

class World;

/// Marks an object (and its children) whose static geometry the navigation mesh is built from.
class NavMeshSource : public Component {
 public:
  static void reflect(TypeBuilder<NavMeshSource>&) {}
};

/// Where the loaded scene's mesh came from.
enum class NavMeshOrigin {
  None,     ///< the scene has nothing to walk on
  Shipped,  ///< the mesh shipped with the content, built from exactly these inputs
  Cache,    ///< the data folder's cache
  Built,    ///< built as the scene loaded (and written to the cache)
};

class NavLayer : public System {
 public:
  /// cacheDir: the data folder's cache, read and written; shippedDir: the meshes built with the
  /// content (SceneName.navmesh), only read. Either may be empty.
  NavLayer(World& world, std::string cacheDir, std::string shippedDir = {})
      : world_(world), cacheDir_(std::move(cacheDir)), shippedDir_(std::move(shippedDir)) {}
  /// Builds the mesh of the loaded scene's sources, or loads it: the shipped one first, then
  /// the cache, each only when it was built from the same inputs.
  void sceneLoaded() override;
  void sceneUnloading() override;
  void frameStart() override;
  const NavMesh* mesh() const { return mesh_.get(); }
  NavAgents& agents() { return agents_; }
  /// The mesh for code that needs queries (the shortest path, the nearest point).
  std::shared_ptr<const NavMesh> sharedMesh() const { return mesh_; }
  void rebuild();
  NavMeshOrigin origin() const { return origin_; }
  /// Meshes built from their triangles (rather than loaded) since the layer was made.
  int meshesBuilt() const { return meshesBuilt_; }
  /// Writes the mesh, stamped with its inputs' hash, as a shipped mesh; false with a log line
  /// when there is no mesh or the file could not be written.
  bool saveMesh(const std::string& path) const;

 private:
  /// The shipped mesh of the scene when it matches the inputs; a stale one is logged.
  std::unique_ptr<NavMesh> loadShipped(const std::string& scene, std::uint64_t hash) const;

  World& world_;
  std::string cacheDir_;
  std::string shippedDir_;
  std::shared_ptr<const NavMesh> mesh_;
  std::uint64_t meshHash_ = 0;
  NavMeshOrigin origin_ = NavMeshOrigin::None;
  int meshesBuilt_ = 0;
  NavAgents agents_;
};

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f, acceleration = 8, angularSpeed = 120, stoppingDistance = 0, radius = 0.4f, height = 1.8f;
  bool updateRotation = true, updatePosition = true;
  /// The agent halts within this of its stopping distance; callers that wait for it to arrive
  /// count that as there.
  static constexpr float kArrivalSlack = 0.1f;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Plans a path; false when the agent is off the mesh, disabled, or there is no path.
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const;
  void ResetPath();
  bool Warp(glm::vec3 position);
  bool isStopped() const;
  void setIsStopped(bool stopped);
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const;
  glm::vec3 velocity() const;
  /// Copies the settings above to the agent; call after changing them in code.
  void apply();

  /// The layer moves the object along after each step.
  void sync();
  NavAgent* agent();
  const NavAgent* agent() const;

  static void reflect(TypeBuilder<NavMeshAgent>& t);

 private:
  void attach();
  NavAgentId id_;
  unsigned seenVersion_ = 0;
  glm::vec3 syncedPosition_{0};  // where the object stood after the last sync
};

/// The navigation layer with the data folder's cache (none when dataDir is empty) and the
/// meshes shipped in the built content's navmesh folder.
NavLayer& installNav(World& world, const std::string& dataDir);
/// The folder of the shipped navigation meshes.
std::string shippedNavDir();

}  // namespace engine
