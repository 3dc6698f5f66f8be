#pragma once
// The agents walking one navigation mesh, stepped together once a frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SpatialGrid.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"

namespace engine {

/// Names an agent of a NavAgents; it resolves to nothing once that agent is removed, even if
/// its slot is reused. The default id names no agent.
struct NavAgentId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool isValid() const { return generation != 0; }
  friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

/// Owns agents and the mesh they walk. A NavAgent* from find() stays valid until that agent is
/// removed or this object is destroyed; hold the id and resolve it when you need the agent.
class NavAgents {
 public:
  explicit NavAgents(std::shared_ptr<const NavMesh> mesh = nullptr);
  ~NavAgents();
  NavAgents(const NavAgents&) = delete;
  NavAgents& operator=(const NavAgents&) = delete;

  /// Swaps the mesh (null: none); every agent is put on the new one where it stands, without
  /// a path, or is off the mesh when none lies near it.
  void setMesh(std::shared_ptr<const NavMesh> mesh);
  const NavMesh* mesh() const { return mesh_.get(); }

  /// Adds an agent at position, snapped onto the mesh when near it (isOnNavMesh() tells).
  /// A non-finite position is refused with a log line and gives an invalid id.
  NavAgentId add(const glm::vec3& position, const NavAgentParams& params = {});
  /// False if the id names no agent.
  bool remove(NavAgentId id);
  NavAgent* find(NavAgentId id);
  const NavAgent* find(NavAgentId id) const;
  std::size_t size() const { return count_; }

  /// Moves every enabled, unstopped agent with a path along it by dt seconds ([0, 10];
  /// anything else is refused with a log line), then parts agents that overlap.
  void update(float dt);
  /// Parting looks at every pair instead of at the agents in the grid cells round each one:
  /// the plain way the grid must agree with (tests).
  void setSeparateEveryPair(bool everyPair) { everyPair_ = everyPair; }

 private:
  void separate();

  struct Slot {
    std::unique_ptr<NavAgent> agent;
    std::uint32_t generation = 1;
  };

  std::shared_ptr<const NavMesh> mesh_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t count_ = 0;
  // Where the agents stand during separate(), so each looks only at the cells round it.
  SpatialGrid grid_;
  bool everyPair_ = false;
  std::vector<std::uint32_t> near_;
};

}  // namespace engine
