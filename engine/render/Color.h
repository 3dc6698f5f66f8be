#pragma once
// Colours as the art direction writes them (#rrggbb), and the 8-bit form vertices and images use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// 0xRRGGBB to an RGBA colour in 0..1 (no gamma conversion: colours stay as authored).
inline glm::vec4 hexColor(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

/// The RGB part of hexColor.
inline glm::vec3 hexRgb(std::uint32_t rgb) { return glm::vec3(hexColor(rgb)); }

/// 0..1 colour to 8-bit channels, clamped.
inline glm::u8vec4 toRgba8(const glm::vec4& c) {
  auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline glm::vec4 fromRgba8(const glm::u8vec4& c) { return glm::vec4(c) / 255.0f; }

/// An authored (sRGB-encoded) channel to linear light, where light adds and multiplies
/// the way it does in the world. The exact piecewise sRGB curve.
inline float srgbToLinear(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

/// Linear light back to the sRGB encoding the screen shows.
inline float linearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

inline glm::vec3 srgbToLinear(const glm::vec3& c) {
  return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)};
}
inline glm::vec3 linearToSrgb(const glm::vec3& c) {
  return {linearToSrgb(c.r), linearToSrgb(c.g), linearToSrgb(c.b)};
}
/// Alpha is coverage, not light: it stays as it is.
inline glm::vec4 srgbToLinear(const glm::vec4& c) { return {srgbToLinear(glm::vec3(c)), c.a}; }

}  // namespace engine
