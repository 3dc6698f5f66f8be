#pragma once
// Near death the screen says so: below `threshold` hit points a red vignette closes in from the
// edges, swelling with a heartbeat that quickens as health runs out; above it, or dead, both stop.
//
// On a full-screen HUD image (the vignette) that carries the heartbeat's audio source.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;

class LowHealthWarning : public engine::Component {
 public:
  /// The player whose health it watches (the scene's player when not set).
  engine::Ref<FPSPlayer> player;
  float threshold = 30;
  engine::Color color{0.62f, 0.02f, 0.02f, 1};
  /// The vignette's strength between beats and on a beat.
  float restAlpha = 0.45f, beatAlpha = 0.7f;
  /// Seconds between beats at the threshold and at the last point of health.
  float slowBeat = 1.0f, fastBeat = 0.6f;
  engine::AssetRef heartbeat;

  /// The warning is on, and how many beats it has played.
  bool warning = false;
  int beats = 0;

  void onUpdate() override;
  void onStart() override;

  static void reflect(engine::TypeBuilder<LowHealthWarning>& t);

 private:
  void paint(float alpha);

  double lastBeat_ = -1e9, nextBeat_ = 0;
  float alpha_ = 0;
};
