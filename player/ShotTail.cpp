/*
 * Chooses between two tail sounds by whether an upward ray hits something.
 */
#include "player/ShotTail.h"

#include <cmath>

#include "engine/physics/Physics.h"

bool roofOverhead(engine::PhysicsLayer& physics, glm::vec3 eye, float height, std::uint32_t mask) {
  // The negated test refuses NaN along with zero and negative heights; all of these count as open
  // sky.
  if (!(height > 0) || !std::isfinite(height)) return false;
  // Trigger volumes (water, level volumes) are air to the ear.
  return physics.raycast(eye, {0, 1, 0}, height, mask, engine::TriggerInteraction::Ignore).has_value();
}

// Returns one of the caller's own references, not a copy.
const engine::AssetRef& shotTail(engine::PhysicsLayer& physics, glm::vec3 eye, float height, std::uint32_t mask,
                                 const engine::AssetRef& indoor, const engine::AssetRef& outdoor) {
  return roofOverhead(physics, eye, height, mask) ? indoor : outdoor;
}
