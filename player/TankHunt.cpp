/*
 * Finds ground from which the player can shoot a level's tank while staying out of its range.
 * vantage samples the navigation mesh in rings round the tank, puts each candidate through inReach
 * and hullSeen, and weighs the ways there with exposed and their length. The static functions keep
 * no state and can be asked on their own; vantage keeps the chosen spot and a countdown fed by dt,
 * so one object has to be used from frame to frame.
 */
#include "player/TankHunt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "enemies/GameLayers.h"
#include "enemies/TankAIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"

namespace {

// Rays from the eyes pass the player's own body and what rays ignore.
constexpr std::uint32_t kSightMask = ~layers::mask({layers::kPlayer, layers::kIgnoreRaycast});
// The hull's middle stands this high over the tank's root.
constexpr float kHullHeight = 1.3f;
constexpr float kEyeHeight = 1.9f;
// Spots are looked for in this many directions round the tank, at these distances past its reach.
constexpr int kDirections = 24;
constexpr float kRings[] = {3, 7, 11};
constexpr float kRechoose = 3;

bool isOf(const engine::GameObject* o, const engine::GameObject* owner) {
  return o && owner && (o == owner || o->isDescendantOf(*owner));
}

// Whether a way passes within the tank's reach anywhere along it (checked every metre or so).
bool exposed(const engine::NavPath& path, const TankAIController& tank, float margin) {
  // A path with fewer than two corners has no stretch to test and counts as unexposed. A stretch
  // of 7.6 is cut into 7 steps, so 8 points about 1.1 apart are tested, both ends included; the
  // minimum of one step avoids a division by zero.
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b)));
    for (int k = 0; k <= steps; ++k)
      if (TankHunt::inReach(tank, a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)), margin)) return true;
  }
  return false;
}

}  // namespace

const TankAIController* TankHunt::levelTank(engine::World& world, glm::vec3 at) {
  const GameController* gc = GameController::instance.get();
  const LevelController* level = gc ? gc->level.get() : nullptr;
  if (!level) return nullptr;
  const TankAIController* best = nullptr;
  float bestDist = 1e9f;
  for (const TankAIController* tank : world.findObjectsOfType<TankAIController>()) {
    if (!tank->gameObject().activeInHierarchy() || !tank->gameObject().isDescendantOf(level->gameObject())) continue;
    const float d = glm::distance(tank->transform().position(), at);
    if (d < bestDist) {
      bestDist = d;
      best = tank;
    }
  }
  return best;
}

bool TankHunt::inReach(const TankAIController& tank, glm::vec3 at, float margin) {
  const glm::vec3 t = tank.transform().position();
  return glm::length(glm::vec2(at.x - t.x, at.z - t.z)) <= tank.attackRange + margin;
}

std::optional<glm::vec3> TankHunt::hullSeen(engine::World& world, const TankAIController& tank, glm::vec3 eye,
                                            const engine::GameObject* me) {
  auto* physics = world.service<engine::PhysicsLayer>();
  if (!physics) return std::nullopt;
  const glm::vec3 hull = tank.transform().position() + glm::vec3(0, kHullHeight, 0);
  const glm::vec3 to = hull - eye;
  const float dist = glm::length(to);
  if (dist < 1e-3f) return std::nullopt;
  // The walk relies on hits coming nearest first: the player's own parts are skipped, then the
  // first other object decides, the tank giving the hull's middle and anything else blocking the
  // view.
  for (const engine::Hit& hit : physics->raycastAll(eye, to / dist, dist + 2, kSightMask, engine::TriggerInteraction::Ignore)) {
    const engine::GameObject* seen = hit.gameObject();
    if (!seen || isOf(seen, me)) continue;
    if (isOf(seen, &tank.gameObject())) return hull;
    break;
  }
  return std::nullopt;
}

std::optional<glm::vec3> TankHunt::vantage(engine::World& world, const TankAIController& tank, glm::vec3 from,
                                           float margin, const engine::GameObject* me, float dt) {
  again_ -= dt;
  // A search that found nothing leaves spot_ empty, so the next call searches again without
  // waiting for the countdown.
  if (spot_ && again_ > 0) return spot_;
  again_ = kRechoose;
  spot_.reset();
  auto* nav = world.service<engine::NavLayer>();
  if (!nav || !nav->mesh()) return spot_;
  const glm::vec3 at = tank.transform().position();
  // A way that keeps out of reach first; one that crosses it (at a run) only failing any.
  float best = 1e9f, bestExposed = 1e9f;
  std::optional<glm::vec3> crossing;
  for (const float ring : kRings) {
    for (int i = 0; i < kDirections; ++i) {
      const float a = glm::radians(360.f * static_cast<float>(i) / kDirections);
      const auto spot = nav->mesh()->samplePosition(at + glm::vec3(std::sin(a), 0, std::cos(a)) * (tank.attackRange + margin + ring), 3);
      // With a range of 40, a margin of 2 and the first ring, the mesh is asked for a point 45
      // from the tank; the point it gives may lie closer in, so the reach is tested on that one.
      if (!spot || inReach(tank, *spot, margin)) continue;
      if (!hullSeen(world, tank, *spot + glm::vec3(0, kEyeHeight, 0), me)) continue;
      const engine::NavPath path = nav->mesh()->findPath(from, *spot);
      // A path may end short of its goal, so one whose last corner is more than 1 from the spot is
      // dropped.
      if (path.corners.empty() || glm::distance(path.corners.back(), *spot) > 1) continue;
      const float length = path.length();
      if (exposed(path, tank, margin)) {
        if (length < bestExposed) {
          bestExposed = length;
          crossing = *spot;
        }
      } else if (length < best) {
        best = length;
        spot_ = *spot;
      }
    }
    // The innermost ring with an unexposed way wins, even if a farther ring has a shorter one,
    // which saves the remaining sight and path queries.
    if (spot_) break;
  }
  if (!spot_) spot_ = crossing;
  return spot_;
}
