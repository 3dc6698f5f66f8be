#pragma once
// Textures and sprites made in code: surface patterns that tile, and white UI/effect sprites
// that are tinted when drawn.
#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace engine {

/// Tileable fractal value noise in 0..1 at (u, v) in 0..1, with `cells` lattice cells across
/// the first octave. Shared by the surface patterns so they tile seamlessly.
float tileableNoise(float u, float v, int cells, std::uint32_t seed, int octaves = 4);

// Surface patterns: square, RGBA, tiling. `size` is the side in pixels (clamped to 4..2048).
Image makeCheckerImage(int size, int cells, const glm::vec4& a, const glm::vec4& b);
/// Bands across v (horizontal stripes), or across u when vertical.
Image makeStripesImage(int size, int stripes, const glm::vec4& a, const glm::vec4& b,
                       bool vertical = false);
/// The base colour varied by noise (variation 0..1 of brightness).
Image makeNoiseImage(int size, const glm::vec4& base, float variation, int cells,
                     std::uint32_t seed);
/// Running-bond brick courses with mortar joints; each brick's shade varies a little.
Image makeBrickImage(int size, const glm::vec4& brick, const glm::vec4& mortar, int rows,
                     std::uint32_t seed);
/// Vertical planks with grain and dark seams.
Image makePlanksImage(int size, const glm::vec4& wood, int planks, std::uint32_t seed);
/// Soft white-blue drifts with a faint sparkle.
Image makeSnowImage(int size, std::uint32_t seed);
/// Warm sand with wind ripples.
Image makeSandImage(int size, std::uint32_t seed);
/// Grey cast concrete with blotches and formwork lines.
Image makeConcreteImage(int size, std::uint32_t seed);

// Sprites: white with an anti-aliased alpha edge.
/// A rounded rectangle (buttons, panels); with border > 0 only a ring of that width.
Image makeRoundedRectSprite(int width, int height, float radius, float border = 0.0f);
/// A disc, or a ring of the given width.
Image makeCircleSprite(int size, float ringWidth = 0.0f);
/// A dot that fades out to its edge (glows, soft particles).
Image makeSoftDotSprite(int size);
// Clear in the middle, opaque toward the edges: alpha rises from 0 at `inner` to 1 at `outer`
// (fractions of the half-size; the corners lie at 1.41). A hard, narrow rise makes a round hole.
Image makeVignetteSprite(int size, float inner, float outer);

}  // namespace engine
