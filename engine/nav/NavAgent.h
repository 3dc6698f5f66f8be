#pragma once
// One agent walking a navigation mesh. Agents are made, owned and stepped by NavAgents.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

/// Movement settings of an agent; distances in metres, angles in degrees.
struct NavAgentParams {
  float speed = 3.5f;             ///< top speed, m/s [0, 100]
  float acceleration = 8.0f;      ///< speed gained or lost per second, m/s² [0, 10000]
  float angularSpeed = 120.0f;    ///< turn rate toward the motion, deg/s [0, 100000]
  float stoppingDistance = 0.0f;  ///< stop this far (along the path) before the end [0, 1000]
  float radius = 0.4f;            ///< [0.01, 100]
  float height = 1.8f;            ///< [0.01, 100]
  float yaw = 0.0f;               ///< initial facing, degrees about +Y from +Z toward +X
};

/// An agent follows the straight path to its destination exactly (corner to corner over the
/// mesh surface, never off it), speeds up and slows down at its acceleration, brakes so that it
/// comes to rest stoppingDistance before the end of the path, and turns its facing toward its
/// motion at angularSpeed. Agents do not steer around each other.
///
/// Planning is immediate: setDestination() returns with the path ready, so remainingDistance()
/// is right at once and pathPending() is always false (no path is ever queued).
///
/// Setters refuse NaN and out-of-range values with a log line and keep the old value.
class NavAgent {
 public:
  ~NavAgent();
  NavAgent(const NavAgent&) = delete;
  NavAgent& operator=(const NavAgent&) = delete;

  float speed() const { return params_.speed; }
  bool setSpeed(float metresPerSecond);
  float acceleration() const { return params_.acceleration; }
  bool setAcceleration(float metresPerSecondSquared);
  float angularSpeed() const { return params_.angularSpeed; }
  bool setAngularSpeed(float degreesPerSecond);
  float stoppingDistance() const { return params_.stoppingDistance; }
  bool setStoppingDistance(float metres);
  /// Radius and height travel with the agent for its owner (collision, drawing); the mesh is
  /// shrunk for NavMeshSettings::agentRadius whatever they are.
  float radius() const { return params_.radius; }
  bool setRadius(float metres);
  float height() const { return params_.height; }
  bool setHeight(float metres);

  /// Plans a path from the agent to point (snapped to the mesh; an unreachable point gives a
  /// partial path to where the mesh comes closest). False, keeping any old path, when the
  /// agent is disabled (the call is ignored), off the mesh, point is not finite (logged) or no
  /// mesh lies near point. An isStopped agent keeps its flag and waits with the new path.
  bool setDestination(const glm::vec3& point);
  /// The point last accepted by setDestination(), exactly as given (not snapped); the agent's
  /// position until one was accepted.
  const glm::vec3& destination() const { return destination_; }
  /// Distance from the agent along its straight path to the path's end; 0 without a path.
  /// At arrival it is at most stoppingDistance (0 when stoppingDistance is 0).
  float remainingDistance() const;
  /// True from an accepted setDestination() until resetPath(), warp(), disabling or a new mesh;
  /// it stays true after arrival.
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  /// Complete or Partial while hasPath(), None otherwise.
  NavPathStatus pathStatus() const { return hasPath_ ? pathStatus_ : NavPathStatus::None; }
  /// Has a path and stood within stoppingDistance of its end at the last update.
  bool hasArrived() const { return hasPath_ && arrived_; }
  /// Drops the path; the agent stands where it is.
  void resetPath();
  /// The corners still ahead, from the agent's position to the path's end (for drawing).
  std::vector<glm::vec3> pathCorners() const;
  /// The corner the agent walks toward now; its position without a path.
  glm::vec3 steeringTarget() const;

  /// A stopped agent holds still at once and keeps its path; clearing the flag resumes it.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);
  /// A disabled agent holds still, has no path, is not on the mesh and ignores
  /// setDestination(); enabling puts it back on the mesh where it stands.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  const glm::vec3& position() const { return position_; }
  /// The displacement of the last update over its time step.
  const glm::vec3& velocity() const { return velocity_; }
  /// Facing in degrees [0, 360) about +Y, 0 looking along +Z, 90 along +X.
  float yaw() const { return yaw_; }
  bool setYaw(float degrees);
  glm::vec3 forward() const;
  /// True when the agent is enabled and stands on the mesh.
  bool isOnNavMesh() const { return enabled_ && onMesh_; }
  /// Moves the agent to point (snapped to the mesh when near it) and drops its path. True if
  /// it now stands on the mesh; a disabled agent moves and stays off until enabled.
  bool warp(const glm::vec3& point);

 private:
  friend class NavAgents;
  struct Route;

  NavAgent(const NavMesh* mesh, const glm::vec3& position, const NavAgentParams& params);
  /// Puts the agent on a (new) mesh where it stands; its path is dropped.
  void attach(const NavMesh* mesh);
  void place();
  void update(float dt);
  void turnToward(const glm::vec3& direction, float dt);
  void dropPath();
  /// Whether it is on its way somewhere (and so gives way to others).
  bool walking() const;
  /// Slides by offset along the mesh surface, stopping at its edges.
  void nudge(const glm::vec3& offset);

  const NavMesh* mesh_;
  std::unique_ptr<Route> route_;
  NavAgentParams params_;
  glm::vec3 position_;
  glm::vec3 velocity_{0.0f};
  glm::vec3 destination_;
  float yaw_ = 0.0f;
  float currentSpeed_ = 0.0f;
  bool enabled_ = true;
  bool stopped_ = false;
  bool onMesh_ = false;
  bool hasPath_ = false;
  bool arrived_ = false;
  NavPathStatus pathStatus_ = NavPathStatus::None;
  mutable float remaining_ = -1.0f;  // negative until asked for since the last move
};

}  // namespace engine
