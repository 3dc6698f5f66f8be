#pragma once
// What the quality levels change: render resolution, shadows, particle counts, edge smoothing
// and clouds. Each level costs no more than the next in every field.

namespace engine {

struct QualitySettings {
  float resolutionScale = 1.0f;  // 3D scene resolution relative to the window (UI stays sharp)
  bool shadows = true;
  int shadowMapSize = 2048;      // texels a side
  float shadowDistance = 45.0f;  // metres in front of the camera that get shadows
  int shadowFilterTaps = 2;      // filtered taps per axis (each a bilinear 2×2 compare): 1..3
  float particleBudget = 1.0f;   // multiplies particle counts and emission rates
  /// Smooth edges (FXAA) while stretching a scaled scene onto the window. At full scale the
  /// scene is drawn straight into the window: a full-size offscreen pass costs the software
  /// renderer more than the high level's budget leaves.
  bool fxaa = true;
  bool clouds = true;            // a cloud layer in the sky

  /// The presets: 0 low (phones that struggle), 1 medium, 2 high. Out-of-range levels are
  /// clamped with a warning.
  static QualitySettings forLevel(int level);
};

}  // namespace engine
