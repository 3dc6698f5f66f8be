#pragma once
// What a shot sounds like after its crack: under a roof the walls give it back at once, short and
// dry; in the open it rolls away as a long echo. A ray straight up from the shooter tells which.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/reflect/AssetRef.h"

namespace engine {
class PhysicsLayer;
}

/// Something solid within `height` straight above `eye` (a roof, a ceiling, an arch).
bool roofOverhead(engine::PhysicsLayer& physics, glm::vec3 eye, float height, std::uint32_t mask);

/// The tail for a shot fired from `eye`: `indoor` under a roof, else `outdoor`.
const engine::AssetRef& shotTail(engine::PhysicsLayer& physics, glm::vec3 eye, float height, std::uint32_t mask,
                                 const engine::AssetRef& indoor, const engine::AssetRef& outdoor);
