#pragma once
// The built-in player against the tank of the level it plays: the rifle wears the hull down, but
// only from beyond the cannon's reach, so it looks for open ground out of that reach from which
// the hull is in sight, and shoots from there. Tanks that are no level's enemy (a survival wave's,
// a test's) are left to the running away the player does from any tank.
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class TankAIController;

class TankHunt {
 public:
  /// The living tank of the level being played nearest to `at`, or null.
  static const TankAIController* levelTank(engine::World& world, glm::vec3 at);
  /// Whether `at` is within the tank's reach and `margin` more, across the ground.
  static bool inReach(const TankAIController& tank, glm::vec3 at, float margin);
  /// The middle of the hull, when a ray from `eye` meets the tank first (`me` and what it holds
  /// are looked through).
  static std::optional<glm::vec3> hullSeen(engine::World& world, const TankAIController& tank, glm::vec3 eye,
                                           const engine::GameObject* me);
  /// Where to go to shoot: reachable ground out of reach (by `margin`) with the hull in sight,
  /// the nearest by the way there; chosen afresh every few seconds.
  std::optional<glm::vec3> vantage(engine::World& world, const TankAIController& tank, glm::vec3 from, float margin,
                                   const engine::GameObject* me, float dt);

 private:
  std::optional<glm::vec3> spot_;
  float again_ = 0;
};
