// The look presets of the art direction.
#include "engine/render/Environment.h"

#include "engine/render/Color.h"

namespace engine {

// The classic look is the struct's own default values, so changing those also changes whatever the
// other presets leave unset.
Environment Environment::classic() { return Environment{}; }

Environment Environment::snow() {
  Environment e;
  e.sunDirection = {-0.3f, -0.6f, 0.7f};
  e.sunColor = {0.86f, 0.88f, 0.92f};
  e.skyAmbient = {0.52f, 0.58f, 0.66f};
  e.groundAmbient = {0.46f, 0.48f, 0.52f};
  e.skyTop = hexRgb(0xb8c8d8);
  e.skyHorizon = hexRgb(0xe9eef2);
  e.skyBottom = {0.85f, 0.88f, 0.9f};
  e.cloudColor = {0.93f, 0.95f, 0.97f};
  e.cloudCover = 0.7f;
  // Distant geometry fades into the same colour as the horizon. This must follow the skyHorizon
  // assignment, or the fog would take the default one.
  e.fogColor = e.skyHorizon;
  e.fogStart = 15.0f;
  e.fogEnd = 140.0f;
  e.fogDensity = 0.02f;
  return e;
}

// Unlike snow, the fog has its own colour, and fogDensity keeps its default.
Environment Environment::dusk() {
  Environment e;
  e.sunDirection = {0.8f, -0.25f, 0.55f};
  e.sunColor = {1.0f, 0.62f, 0.36f};
  e.skyAmbient = {0.3f, 0.32f, 0.46f};
  e.groundAmbient = {0.26f, 0.2f, 0.2f};
  e.skyTop = hexRgb(0x3d4f80);
  e.skyHorizon = hexRgb(0xe39a6e);
  e.skyBottom = {0.4f, 0.3f, 0.3f};
  e.cloudColor = {0.86f, 0.6f, 0.55f};
  e.cloudCover = 0.35f;
  e.fogColor = {0.72f, 0.52f, 0.45f};
  e.fogStart = 30.0f;
  e.fogEnd = 200.0f;
  return e;
}

}  // namespace engine
