#pragma once
// What lights a scene and fills its background: one sun, hemisphere ambient, sky and fog.
#include <glm/vec3.hpp>

namespace engine {

enum class FogMode { None, Linear, Exponential };

struct Environment {
  /// Direction the sunlight travels (from the sun into the scene), need not be unit length.
  glm::vec3 sunDirection{-0.45f, -0.75f, 0.5f};
  glm::vec3 sunColor{0.86f, 0.78f, 0.64f};  // colour times intensity
  /// Ambient light from above and from below; normals between the two blend them. Linear
  /// light, like the sun: shade is the sky's blue and the sand's bounce, never black.
  glm::vec3 skyAmbient{0.46f, 0.5f, 0.58f};
  glm::vec3 groundAmbient{0.44f, 0.38f, 0.3f};
  /// Sky gradient: zenith, horizon, and below the horizon.
  glm::vec3 skyTop{0.612f, 0.769f, 0.894f};      // #9cc4e4
  glm::vec3 skyHorizon{0.902f, 0.863f, 0.784f};  // #e6dcc8
  glm::vec3 skyBottom{0.86f, 0.82f, 0.74f};
  /// A cloud layer (quality levels that draw clouds): colour, and how much of the sky it
  /// covers (0 none, 1 overcast).
  glm::vec3 cloudColor{0.97f, 0.96f, 0.94f};
  float cloudCover = 0.45f;
  FogMode fogMode = FogMode::Linear;
  glm::vec3 fogColor{0.902f, 0.863f, 0.784f};  // the horizon, so far things melt into the sky
  float fogStart = 40.0f;    // metres (linear)
  float fogEnd = 240.0f;     // metres (linear)
  float fogDensity = 0.01f;  // per metre (exponential)

  /// Sand town and compounds: warm sun, blue sky, pale horizon.
  static Environment classic();
  /// Snow levels: pale sky, cool light, denser fog.
  static Environment snow();
  /// Evening: low orange sun, dim blue ambient, violet sky.
  static Environment dusk();
};

}  // namespace engine
