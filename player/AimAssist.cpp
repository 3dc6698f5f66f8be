/*
 * Reshapes one frame's look turn. shape takes the eye's position and direction, asks nearest for
 * the enemy hit box closest to the crosshair that reachable confirms with a ray, slows the turn if
 * the box is close enough, then adds a small pull toward it. Each call clears target and lastPull
 * before anything else, so they describe the last turn only.
 */
#include "player/AimAssist.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "enemies/HostileTarget.h"
#include "engine/core/Euler.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::wrap180;

// Yaw is 0 along +z and grows toward +x, so (1, 0, 0) gives 90. Pitch expects a unit vector; the
// clamp absorbs rounding just past 1, where asin would give NaN.
float yawOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float pitchOf(const glm::vec3& d) { return glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f))); }

}  // namespace

void AimAssist::updateSettings() {
  level = controls::aimAssist(world().service<engine::KeyValueStore>(), world().system<engine::Input>());
}

const engine::Transform& AimAssist::eye() const {
  // The camera under this pivot is the eye; without one the pivot itself.
  if (const engine::GameObject* cam = gameObject().findChild("MainCamera")) return cam->transform();
  return transform();
}

bool AimAssist::reachable(const glm::vec3& from, const glm::vec3& point, const engine::GameObject& enemy) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return false;
  const glm::vec3 to = point - from;
  const float dist = glm::length(to);
  // Written as a negated test so that a NaN distance is refused too.
  if (!(dist > 1e-3f)) return false;
  const auto hit = physics->raycast(from, to / dist, dist + 0.5f, sightMask, engine::TriggerInteraction::Ignore);
  const engine::GameObject* seen = hit ? hit->gameObject() : nullptr;
  return seen && (seen == &enemy || seen->isDescendantOf(enemy));
}

AimAssist::Candidate AimAssist::nearest(const glm::vec3& from, const glm::vec3& forward, float maxAngle) const {
  std::vector<Candidate> near;
  for (HostileTarget* mark : world().findObjectsOfType<HostileTarget>()) {
    engine::GameObject& enemy = mark->gameObject();
    if (!mark->hostile || !mark->enabled() || !enemy.activeInHierarchy()) continue;
    if (glm::distance(enemy.transform().position(), from) > range) continue;
    for (engine::Collider* box : enemy.getComponentsInChildren<engine::Collider>()) {
      if (box->isTrigger || !box->enabled() || !isLivingEnemyHitBox(box->gameObject())) continue;
      const glm::vec3 point = box->transform().transformPoint(box->center);
      const glm::vec3 to = point - from;
      const float dist = glm::length(to);
      if (!(dist > 1e-3f) || dist > range) continue;
      const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, to / dist), -1.f, 1.f)));
      if (angle <= maxAngle) near.push_back({&enemy, point, angle});
    }
  }
  // Sorting first means rays are cast only until one succeeds, instead of one for every box in the
  // cone.
  std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.angle < b.angle; });
  // The nearest hit box that a ray reaches: one behind a wall gets no help at all.
  for (const Candidate& c : near)
    if (reachable(from, c.point, *c.enemy)) return c;
  return {};
}

glm::vec2 AimAssist::shape(glm::vec2 turn) {
  lastPull = glm::vec2(0.0f);
  target.reset();
  // A still thumb gets no help at all: nothing here ever turns the view by itself.
  if (level == AimAssistLevel::Off || turn == glm::vec2(0.0f) || !std::isfinite(turn.x) || !std::isfinite(turn.y))
    return turn;
  const int i = level == AimAssistLevel::Strong ? 1 : 0;
  const engine::Transform& view = eye();
  const glm::vec3 from = view.position();
  const glm::vec3 forward = view.forward();
  // One search with the wider angle serves both tests below: at the default strong values, 6.5
  // degrees for the pull covers 3.5 for the slowdown.
  const Candidate c = nearest(from, forward, std::max(slowAngle[i], pullAngle[i]));
  if (!c.enemy) return turn;
  target.reset(c.enemy);
  // The slowed turn is what the pull is measured from. At the default strong values with the enemy
  // 3 degrees off, a turn of 2 becomes 1 and the pull is at most 0.35; at 5 degrees off the turn
  // stays 2 and the pull is up to 0.7.
  if (c.angle <= slowAngle[i]) turn *= slowFactor[i];
  // The pull is a share of the player's own turn, never more than what is left to the target:
  // a still thumb gets none, and the view never swings past the enemy on the help alone.
  const float moved = std::sqrt(turn.x * turn.x + turn.y * turn.y);
  if (moved <= 0 || c.angle > pullAngle[i]) return turn;
  const glm::vec3 to = glm::normalize(c.point - from);
  // wrap180 takes the short way round: from yaw 179 to -179 the raw difference is -358, the
  // wrapped one 2.
  const glm::vec2 error{wrap180(yawOf(to) - yawOf(forward)), pitchOf(to) - pitchOf(forward)};
  const float left = std::sqrt(error.x * error.x + error.y * error.y);
  // Already on the target: there is no direction left to divide out, so no pull is added.
  if (!(left > 1e-4f)) return turn;
  const float pull = std::min(pullShare[i] * moved, left);
  lastPull = error / left * pull;
  return turn + lastPull;
}

void AimAssist::reflect(engine::TypeBuilder<AimAssist>& t) {
  using A = AimAssist;
  t.field("level", &A::level)
      .field("range", &A::range)
      .field("sightMask", &A::sightMask)
      .field("slowAngle", &A::slowAngle)
      .field("pullAngle", &A::pullAngle)
      .field("slowFactor", &A::slowFactor)
      .field("pullShare", &A::pullShare)
      .field("target", &A::target)
      .field("lastPull", &A::lastPull)
      .method("updateSettings", &A::updateSettings);
}
