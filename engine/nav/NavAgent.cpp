// NavAgent.cpp: an agent's path corridor and the path follower that walks it.
#include "engine/nav/NavAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/NavChecks.h"
#include "engine/nav/NavMeshDetour.h"

namespace engine {
namespace {

// Corners looked at per step: enough to brake for an end a few short legs ahead.
constexpr int kCornersAhead = 4;
// Legs walked in one step; more only happens with huge steps, which then finish next frame.
constexpr int kLegsPerStep = 4;
// Arrival slack, so float rounding never leaves an agent creeping at the stopping distance.
constexpr float kArrivalSlack = 1e-3f;

// Brings an angle into one turn: 450 gives 90, and -90 gives 270. std::fmod keeps the sign of its
// input, so a negative remainder needs the extra 360.
float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

/// The polygons from the agent to its target; Detour keeps the agent's position in the first.
struct NavAgent::Route {
  dtPathCorridor corridor;

  // One lookahead result, filled by corners(). Points are packed as x, y, z triples, so corner i
  // starts at points[i * 3]; only the first count entries hold data.
  struct Corners {
    float points[kCornersAhead * 3];
    unsigned char flags[kCornersAhead];
    dtPolyRef polygons[kCornersAhead];
    int count = 0;
    glm::vec3 at(int i) const { return nav::toVec3(&points[i * 3]); }
    // Detour drops corners the agent practically stands on, so an empty list counts as the end
    // being in view. update() then sums a distance of 0 and takes the agent as arrived.
    bool endInView() const { return count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0; }
  };

  Corners corners(const NavMesh::Detour& detour) {
    Corners c;
    c.count = corridor.findCorners(c.points, c.flags, c.polygons, kCornersAhead,
                                   detour.query.get(), &detour.filter);
    return c;
  }
};

// The fields start at their defaults, so a refused parameter leaves a usable value. place() comes
// last and moves position_ onto the mesh if it finds one, while destination_ keeps the position as
// given.
NavAgent::NavAgent(const NavMesh* mesh, const glm::vec3& position, const NavAgentParams& params)
    : mesh_(mesh),
      route_(std::make_unique<Route>()),
      position_(position),
      destination_(position) {
  // The corridor needs its polygon buffer before place() may call reset() on it.
  route_->corridor.init(nav::kMaxPathPolygons);
  // Each bad field falls back to its default, with the setter's log line.
  setSpeed(params.speed);
  setAcceleration(params.acceleration);
  setAngularSpeed(params.angularSpeed);
  setStoppingDistance(params.stoppingDistance);
  setRadius(params.radius);
  setHeight(params.height);
  setYaw(params.yaw);
  place();
}

// Defined here because unique_ptr can only delete Route where the struct is complete; the header
// just declares it.
NavAgent::~NavAgent() = default;

bool NavAgent::setSpeed(float v) {
  if (!nav::checkRange("NavAgent::setSpeed", "speed", v, 0.0f, 100.0f)) return false;
  params_.speed = v;
  // A lowered top speed takes effect at once instead of by braking: an agent moving at 5 with a
  // new limit of 3 continues at 3.
  currentSpeed_ = std::min(currentSpeed_, v);
  return true;
}

bool NavAgent::setAcceleration(float v) {
  if (!nav::checkRange("NavAgent::setAcceleration", "acceleration", v, 0.0f, 1e4f)) return false;
  params_.acceleration = v;
  return true;
}

bool NavAgent::setAngularSpeed(float v) {
  if (!nav::checkRange("NavAgent::setAngularSpeed", "angularSpeed", v, 0.0f, 1e5f)) return false;
  params_.angularSpeed = v;
  return true;
}

bool NavAgent::setStoppingDistance(float v) {
  if (!nav::checkRange("NavAgent::setStoppingDistance", "stoppingDistance", v, 0.0f, 1000.0f))
    return false;
  params_.stoppingDistance = v;
  return true;
}

bool NavAgent::setRadius(float v) {
  if (!nav::checkRange("NavAgent::setRadius", "radius", v, 0.01f, 100.0f)) return false;
  params_.radius = v;
  return true;
}

bool NavAgent::setHeight(float v) {
  if (!nav::checkRange("NavAgent::setHeight", "height", v, 0.01f, 100.0f)) return false;
  params_.height = v;
  return true;
}

bool NavAgent::setYaw(float degrees) {
  if (!nav::checkRange("NavAgent::setYaw", "yaw", degrees, -1e6f, 1e6f)) return false;
  yaw_ = wrapDegrees(degrees);
  return true;
}

// Matches the atan2(x, z) in turnToward(): yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0, 0).
glm::vec3 NavAgent::forward() const {
  const float r = glm::radians(yaw_);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// Clears the path state and motion only. The corridor's polygons stay, so callers that remain on
// the mesh must reset it themselves; destination_ and the stopped flag are kept too.
void NavAgent::dropPath() {
  hasPath_ = false;
  arrived_ = false;
  pathStatus_ = NavPathStatus::None;
  currentSpeed_ = 0.0f;
  velocity_ = glm::vec3(0.0f);
  remaining_ = -1.0f;
}

// Shared by construction, warping, enabling and mesh changes. The path goes first because its
// polygon references belong to the old spot or mesh; on the early returns the agent is then left
// off the mesh, without a path, at an unchanged position.
void NavAgent::place() {
  dropPath();
  onMesh_ = false;
  if (!enabled_ || !mesh_) return;
  glm::vec3 onMesh;
  const dtPolyRef ref = mesh_->detourState().snap(position_, onMesh);
  if (ref == 0) return;
  position_ = onMesh;
  route_->corridor.reset(ref, nav::floats(position_));
  onMesh_ = true;
}

// The pointer is not owned, so the mesh must outlive its use here. The previous mesh may already
// be gone when this runs, so nothing on this route may read it.
void NavAgent::attach(const NavMesh* mesh) {
  mesh_ = mesh;
  place();
}

bool NavAgent::warp(const glm::vec3& point) {
  if (!nav::checkPoint("NavAgent::warp", "point", point)) return false;
  position_ = point;
  place();
  return isOnNavMesh();
}

void NavAgent::setEnabled(bool enabled) {
  // Without this test, enabling an agent that is already enabled would drop its path through
  // place().
  if (enabled == enabled_) return;
  enabled_ = enabled;
  place();
}

void NavAgent::setStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) {
    // Resuming therefore accelerates from rest rather than jumping back to the old speed.
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
  }
}

void NavAgent::resetPath() {
  dropPath();
  // Shrinks the corridor to the polygon under the agent, which becomes the start of the next plan.
  if (onMesh_) route_->corridor.reset(route_->corridor.getFirstPoly(), nav::floats(position_));
}

bool NavAgent::setDestination(const glm::vec3& point) {
  if (!enabled_) return false;
  if (!nav::checkPoint("NavAgent::setDestination", "destination", point)) return false;
  if (!onMesh_) return false;
  const NavMesh::Detour& detour = mesh_->detourState();
  const NavMesh::Detour::Plan plan =
      detour.plan(route_->corridor.getFirstPoly(), position_, point);
  // Nothing has been changed up to here, so a failed plan leaves the old path walking.
  if (plan.status == NavPathStatus::None) return false;
  // Only the target and polygons are replaced; the corridor keeps its own position, which is why
  // the plan has to start from its first polygon.
  route_->corridor.setCorridor(nav::floats(plan.end), plan.polygons.data(),
                               static_cast<int>(plan.polygons.size()));
  destination_ = point;
  hasPath_ = true;
  arrived_ = false;
  pathStatus_ = plan.status;
  remaining_ = -1.0f;
  return true;
}

std::vector<glm::vec3> NavAgent::pathCorners() const {
  if (!hasPath_) return {};
  const dtPathCorridor& c = route_->corridor;
  // mesh_ cannot be null here: hasPath_ is set only on a mesh, and each mesh change goes through
  // place(), which clears it.
  return mesh_->detourState().straighten(position_, nav::toVec3(c.getTarget()), c.getPath(),
                                         c.getPathCount());
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  // The length is worked out on demand and cached. Whatever moves the agent or replaces its path
  // must set remaining_ back to a negative value, or callers get a stale distance.
  if (remaining_ < 0.0f) {
    NavPath path;
    path.corners = pathCorners();
    remaining_ = path.length();
  }
  return remaining_;
}

glm::vec3 NavAgent::steeringTarget() const {
  if (!hasPath_) return position_;
  Route::Corners c = route_->corners(mesh_->detourState());
  return c.count > 0 ? c.at(0) : position_;
}

void NavAgent::turnToward(const glm::vec3& direction, float dt) {
  // A direction with no horizontal part has no heading, so the yaw is left as it is.
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return;
  const float target = glm::degrees(std::atan2(direction.x, direction.z));
  // Picks the shorter way round. From yaw 10 to target 350 the wrapped difference is 340, which
  // becomes -20; at 120 degrees per second and dt 0.1 the turn is then limited to -12.
  float delta = wrapDegrees(target - yaw_);
  if (delta > 180.0f) delta -= 360.0f;
  const float limit = params_.angularSpeed * dt;
  yaw_ = wrapDegrees(yaw_ + std::clamp(delta, -limit, limit));
}

bool NavAgent::walking() const { return isOnNavMesh() && hasPath_ && !stopped_ && !arrived_; }

void NavAgent::nudge(const glm::vec3& offset) {
  if (!isOnNavMesh()) return;
  const NavMesh::Detour& detour = mesh_->detourState();
  // The corridor does the move, so its first polygon stays the one under the agent. The position
  // is read back because the slide may end short of the requested point.
  route_->corridor.movePosition(nav::floats(position_ + offset), detour.query.get(), &detour.filter);
  position_ = nav::toVec3(route_->corridor.getPos());
  remaining_ = -1.0f;
}

void NavAgent::update(float dt) {
  // Rejecting dt 0 also protects the division by dt at the end. A zero step keeps currentSpeed_,
  // so an agent on its way does not have to accelerate again.
  if (!isOnNavMesh() || !hasPath_ || stopped_ || dt <= 0.0f) {
    velocity_ = glm::vec3(0.0f);
    if (stopped_ || !hasPath_) currentSpeed_ = 0.0f;
    return;
  }
  const NavMesh::Detour& detour = mesh_->detourState();
  Route::Corners corners = route_->corners(detour);

  // How far the corners in view reach; when the end is among them, how far until the stop.
  float ahead = 0.0f;
  glm::vec3 from = position_;
  for (int i = 0; i < corners.count; ++i) {
    ahead += glm::distance(from, corners.at(i));
    from = corners.at(i);
  }
  const bool endInView = corners.endInView();
  // Meaningful only while the end is in view; otherwise ahead covers just the visible corners, not
  // the whole path.
  const float toStop = ahead - params_.stoppingDistance;
  arrived_ = endInView && toStop <= kArrivalSlack;
  if (arrived_) {
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
    return;
  }

  // Speed up toward the top speed, but never faster than lets the agent brake in time.
  float desired = params_.speed;
  // From v² = 2ad, the highest speed that can still stop within toStop. With acceleration 8 and
  // speed 3.5, braking begins about 0.77 m before the stop. The arrival test above guarantees a
  // positive toStop here.
  if (endInView) desired = std::min(desired, std::sqrt(2.0f * params_.acceleration * toStop));
  currentSpeed_ = currentSpeed_ < desired
                      ? std::min(desired, currentSpeed_ + params_.acceleration * dt)
                      : desired;
  float left = currentSpeed_ * dt;
  // Keeps a long step from overshooting the stopping point.
  if (endInView) left = std::min(left, toStop);

  const glm::vec3 start = position_;
  if (corners.count > 0) turnToward(corners.at(0) - position_, dt);
  // Leg by leg, so a long step turns the corner instead of cutting it.
  for (int leg = 0; leg < kLegsPerStep && left > 1e-6f && corners.count > 0; ++leg) {
    const glm::vec3 target = corners.at(0);
    const float distance = glm::distance(position_, target);
    const float move = std::min(left, distance);
    // Guards the division when the agent already stands on the corner. With 3.5 m left and the
    // corner 1.5 m away, this leg takes 1.5 and the next one gets 2.
    const glm::vec3 next =
        distance > 1e-6f ? position_ + (target - position_) * (move / distance) : target;
    route_->corridor.movePosition(nav::floats(next), detour.query.get(), &detour.filter);
    position_ = nav::toVec3(route_->corridor.getPos());
    left -= move;
    // The corner just reached is behind the agent now, so the list is fetched again before the
    // next leg.
    if (left > 1e-6f) corners = route_->corners(detour);
  }
  velocity_ = (position_ - start) / dt;
  remaining_ = -1.0f;
}

}  // namespace engine
