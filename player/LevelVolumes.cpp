/*
 * Finds a water surface's height in world space.
 */
#include "player/LevelVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

float WaterVolume::surfaceHeight() const {
  // Without a box, the object's own height is used.
  if (const auto* box = gameObject().getComponent<engine::BoxCollider>())
    return transform().transformPoint(box->center + glm::vec3(0, box->size.y * 0.5f, 0)).y;
  return transform().position().y;
}
