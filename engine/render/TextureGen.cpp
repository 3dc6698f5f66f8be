// Generated surface textures and sprites.
#include "engine/render/TextureGen.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

// Computes textures and sprites pixel by pixel with plain arithmetic and keeps no state between
// calls, so equal arguments give equal pictures. Surface patterns pass a colour function to fill,
// which calls it at pixel centres with u and v between 0 and 1. Their irregularity comes from
// hashed lattice corners that are blended and then layered in octaves by tileableNoise. Sprites
// run their own pixel loops and turn a distance into alpha over plain white. Image sides are held
// to 4..2048 pixels here.
int clampSize(int size) { return std::clamp(size, 4, 2048); }

// Unsigned arithmetic wraps by definition, so the hash is the same on every platform. Changing a
// constant changes every seeded texture.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Keeps 24 bits because a float holds such integers exactly; the result runs from 0 to 1, both
// ends included.
float hashUnit(int x, int y, std::uint32_t seed) {
  return static_cast<float>(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                  seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
float latticeNoise(float x, float y, int period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(x0));
  const float fy = smooth(y - static_cast<float>(y0));
  auto corner = [&](int cx, int cy) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // -1 becomes 3. Corner 4 becomes 0, which joins the right edge to the left.
    const int wx = ((cx % period) + period) % period;
    const int wy = ((cy % period) + period) % period;
    return hashUnit(wx, wy, seed);
  };
  const float a = glm::mix(corner(x0, y0), corner(x0 + 1, y0), fx);
  const float b = glm::mix(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), fx);
  return glm::mix(a, b, fy);
}

// Brightens or darkens the colour only; alpha passes through unchanged.
glm::vec4 shade(const glm::vec4& c, float factor) {
  return {glm::clamp(glm::vec3(c) * factor, 0.0f, 1.0f), c.a};
}

// Samples at pixel centres: a size of 4 gives u = 0.125, 0.375, 0.625 and 0.875. Since u stays
// below 1, the patterns can turn it into a cell index without stepping past the last cell.
template <class PixelFn>
Image fill(int size, PixelFn fn) {
  size = clampSize(size);
  Image image(size, size);
  const float inv = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      image.setColor(x, y, fn((static_cast<float>(x) + 0.5f) * inv,
                              (static_cast<float>(y) + 0.5f) * inv));
    }
  }
  return image;
}

// Signed distance to a rounded box centred at the origin (negative inside).
float roundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
  // The box is shrunk by the radius and the distance reduced by it again. For half = (10, 10),
  // radius 2 and p = (10, 0), q is (2, -8) and the result 2 - 2 = 0, on the edge.
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Alpha of a shape edge from its distance in pixels (one pixel of anti-aliasing).
float coverage(float distance) { return glm::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

float tileableNoise(float u, float v, int cells, std::uint32_t seed, int octaves) {
  cells = std::max(cells, 1);
  float sum = 0.0f;
  float amplitude = 0.5f;
  float total = 0.0f;
  for (int o = 0; o < std::max(octaves, 1); ++o) {
    // Doubling keeps the period a whole number, so each octave wraps at u = 1 as the first does.
    // Cells and octaves must be small enough for the shift to fit an int.
    const int period = cells << o;
    // Each octave gets its own seed, otherwise the layers would repeat the same corner values at
    // different scales.
    sum += amplitude * latticeNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                    period, seed + static_cast<std::uint32_t>(o) * 101u);
    total += amplitude;
    amplitude *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in 0..1 for any octave count; three octaves
  // weigh 0.875 together.
  return sum / total;
}

Image makeCheckerImage(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
  cells = std::max(cells, 1);
  return fill(size, [&](float u, float v) {
    const int cx = static_cast<int>(u * static_cast<float>(cells));
    const int cy = static_cast<int>(v * static_cast<float>(cells));
    return ((cx + cy) % 2 == 0) ? a : b;
  });
}

Image makeStripesImage(int size, int stripes, const glm::vec4& a, const glm::vec4& b,
                       bool vertical) {
  stripes = std::max(stripes, 1);
  return fill(size, [&](float u, float v) {
    const float t = vertical ? u : v;
    // One stripe is a pair of bands, so 2 stripes give a, b, a, b, and the last band differs from
    // the first where the texture repeats.
    return (static_cast<int>(t * static_cast<float>(stripes) * 2.0f) % 2 == 0) ? a : b;
  });
}

Image makeNoiseImage(int size, const glm::vec4& base, float variation, int cells,
                     std::uint32_t seed) {
  return fill(size, [&](float u, float v) {
    const float n = tileableNoise(u, v, cells, seed);
    // Noise of 0.5 leaves the base colour as it is; with variation 0.2 the factor runs from 0.8 to
    // 1.2.
    return shade(base, 1.0f + (n - 0.5f) * 2.0f * variation);
  });
}

Image makeBrickImage(int size, const glm::vec4& brick, const glm::vec4& mortar, int rows,
                     std::uint32_t seed) {
  rows = std::max(rows, 1);
  // Half as many columns as rows makes a brick twice as wide as it is high: 8 rows give 4 columns.
  const int columns = std::max(rows / 2, 1);
  const float joint = 0.06f;
  return fill(size, [&](float u, float v) {
    const float row = v * static_cast<float>(rows);
    const int rowIndex = static_cast<int>(row);
    const float offset = (rowIndex % 2 == 0) ? 0.0f : 0.5f;
    float col = u * static_cast<float>(columns) + offset;
    // In a shifted course the brick cut by the right edge continues at the left. With 4 columns,
    // col 4.2 wraps to index 0, so both halves get the same tone.
    const int colIndex = static_cast<int>(col) % columns;
    const float fy = row - static_cast<float>(rowIndex);
    const float fx = col - std::floor(col);
    // Distances are in course heights; fx is doubled because a brick is two courses wide, which
    // keeps upright and level joints equally thick.
    const float edge = std::min({fy, 1.0f - fy, fx * 2.0f, (1.0f - fx) * 2.0f});
    const float grain = tileableNoise(u, v, 16, seed, 2);
    if (edge < joint) return shade(mortar, 0.9f + 0.2f * grain);
    const float tone = 0.86f + 0.24f * hashUnit(colIndex, rowIndex, seed);
    return shade(brick, tone * (0.92f + 0.16f * grain));
  });
}

Image makePlanksImage(int size, const glm::vec4& wood, int planks, std::uint32_t seed) {
  planks = std::max(planks, 1);
  return fill(size, [&](float u, float v) {
    const float p = u * static_cast<float>(planks);
    const int index = static_cast<int>(p);
    const float fx = p - static_cast<float>(index);
    const float seam = std::min(fx, 1.0f - fx);
    if (seam < 0.035f) return shade(wood, 0.55f);
    // Grain runs along the plank: stretched noise plus a per-plank tone.
    const float grain = tileableNoise(u * 0.25f + static_cast<float>(index) * 0.37f, v, 8, seed, 3);
    // 14 whole cycles fit into v, so the streaks meet at the top and bottom edges; the grain only
    // shifts their phase.
    const float streak = 0.5f + 0.5f * std::sin((v * 14.0f + grain * 6.0f) * 6.2831853f);
    const float tone = 0.85f + 0.25f * hashUnit(index, 7, seed);
    return shade(wood, tone * (0.88f + 0.1f * streak + 0.1f * grain));
  });
}

Image makeSnowImage(int size, std::uint32_t seed) {
  const glm::vec4 snow(0.933f, 0.953f, 0.969f, 1.0f);   // #eef3f7
  const glm::vec4 ice(0.725f, 0.827f, 0.902f, 1.0f);    // #b9d3e6
  return fill(size, [&](float u, float v) {
    const float drift = tileableNoise(u, v, 3, seed, 4);
    // Sparkles sit on a fixed grid of 512 cells, so at 1024 pixels each covers a 2 by 2 block.
    const float sparkle = hashUnit(static_cast<int>(u * 512.0f), static_cast<int>(v * 512.0f), seed);
    glm::vec4 c = glm::mix(ice, snow, glm::smoothstep(0.25f, 0.65f, drift));
    // About 1.5% of the hash values pass this threshold.
    if (sparkle > 0.985f) c = glm::vec4(0.98f, 0.99f, 1.0f, 1.0f);
    return c;
  });
}

Image makeSandImage(int size, std::uint32_t seed) {
  const glm::vec4 sand(0.847f, 0.769f, 0.604f, 1.0f);   // #d8c49a
  const glm::vec4 ochre(0.725f, 0.537f, 0.306f, 1.0f);  // #b9894e
  return fill(size, [&](float u, float v) {
    const float n = tileableNoise(u, v, 4, seed, 4);
    // The 9 ripples are a whole number so that they tile; noise bends them by up to 1.5 cycles.
    const float ripple = 0.5f + 0.5f * std::sin((v * 9.0f + n * 1.5f) * 6.2831853f);
    const float speck = hashUnit(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), seed);
    glm::vec4 c = glm::mix(sand, ochre, 0.18f * ripple + 0.25f * n);
    return shade(c, 0.95f + 0.1f * speck);
  });
}

Image makeConcreteImage(int size, std::uint32_t seed) {
  const glm::vec4 concrete(0.604f, 0.604f, 0.580f, 1.0f);  // #9a9a94
  return fill(size, [&](float u, float v) {
    const float blotch = tileableNoise(u, v, 4, seed, 5);
    // The shifted seed keeps the fine layer from sharing corner values with the blotches.
    const float fine = tileableNoise(u, v, 32, seed + 9u, 2);
    // Lines fall at v = 0, 0.5 and 1, reaching 0.003 to each side. At 256 pixels the nearest
    // centres are 0.002 away, so one row on each side darkens.
    const float line = std::abs(v * 2.0f - std::round(v * 2.0f)) < 0.006f ? 0.85f : 1.0f;
    return shade(concrete, (0.86f + 0.22f * blotch + 0.08f * fine) * line);
  });
}

Image makeRoundedRectSprite(int width, int height, float radius, float border) {
  width = clampSize(width);
  height = clampSize(height);
  Image image(width, height);
  const glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  radius = glm::clamp(radius, 0.0f, std::min(half.x, half.y));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y);
      const float d = roundedBoxDistance(p, half, radius);
      float a = coverage(d);
      // The second coverage cuts out the inside: with border 3, a pixel 1 deep stays opaque and
      // one 5 deep becomes clear.
      if (border > 0.0f) a = std::min(a, coverage(-d - border));
      image.setColor(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a));
    }
  }
  return image;
}

Image makeCircleSprite(int size, float ringWidth) {
  size = clampSize(size);
  Image image(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The radius stops half a pixel short of the image side, which leaves room for the edge to
      // fade to zero.
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - r,
                                            static_cast<float>(y) + 0.5f - r)) - (r - 0.5f);
      float a = coverage(d);
      if (ringWidth > 0.0f) a = std::min(a, coverage(-d - ringWidth));
      image.setColor(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a));
    }
  }
  return image;
}

Image makeSoftDotSprite(int size) {
  size = clampSize(size);
  Image image(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - r,
                                            static_cast<float>(y) + 0.5f - r)) / r;
      const float a = 1.0f - glm::smoothstep(0.0f, 1.0f, d);
      // Squaring steepens the fade: halfway out, alpha is 0.25 instead of 0.5.
      image.setColor(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a));
    }
  }
  return image;
}

// Outer is first raised above inner, because smoothstep with equal edges would divide by zero.
Image makeVignetteSprite(int size, float inner, float outer) {
  size = clampSize(size);
  Image image(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  // Half a pixel of rise at least, so a hard edge is still smooth.
  outer = std::max(outer, inner + 1.0f / r);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - r,
                                            static_cast<float>(y) + 0.5f - r)) / r;
      image.setColor(x, y, glm::vec4(1.0f, 1.0f, 1.0f, glm::smoothstep(inner, outer, d)));
    }
  }
  return image;
}

}  // namespace engine
