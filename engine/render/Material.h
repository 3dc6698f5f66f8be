#pragma once
// Surface looks: colour, emission, an optional texture, how it blends and whether it is lit.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandles.h"

namespace engine {

enum class BlendMode {
  Opaque,
  Alpha,     // colour alpha blends; drawn after the opaque scene, back to front
  Additive,  // glows (flashes, fire)
};

struct Material {
  glm::vec4 color{1.0f};           // multiplies the texture and the vertex colours
  glm::vec3 emission{0.0f};        // added after lighting (lamps, screens, hot metal)
  TextureId texture{};             // none: plain colour
  glm::vec2 uvScale{1.0f, 1.0f};   // texture repeats across the mesh's UVs
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;                 // false: shows its colour as it is (sky props, markers)
  bool castsShadows = true;
  bool doubleSided = false;        // draw back faces too (thin foliage, cloth, signs)
};

/// Per-draw changes that do not need a material of their own.
struct DrawOptions {
  glm::vec4 tint{1.0f};   // multiplies the material colour (team colours on shared meshes)
  glm::vec4 flash{0.0f};  // rgb mixed over the lit colour by a (the hit flash)
  glm::vec4 rim{0.0f};    // rgb light added at the silhouette and with distance, by a (figures)
  bool weapon = false;    // drawn by the weapon camera, over the world with its own depth
  bool castsShadows = true;
};

}  // namespace engine
