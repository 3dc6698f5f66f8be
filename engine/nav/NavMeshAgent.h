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

class NavLayer : public System {
 public:
  NavLayer(World& world, std::string cacheDir) : world_(world), cacheDir_(std::move(cacheDir)) {}
  /// Builds (or loads from the cache) the mesh of the loaded scene's sources.
  void sceneLoaded() override;
  void sceneUnloading() override;
  void frameStart() override;
  const NavMesh* mesh() const { return mesh_.get(); }
  NavAgents& agents() { return agents_; }
  /// The mesh for code that needs queries (the shortest path, the nearest point).
  std::shared_ptr<const NavMesh> sharedMesh() const { return mesh_; }
  void rebuild();

 private:
  World& world_;
  std::string cacheDir_;
  std::shared_ptr<const NavMesh> mesh_;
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

NavLayer& installNav(World& world, const std::string& dataDir);

}  // namespace engine
