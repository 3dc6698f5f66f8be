#pragma once
// Private to the audio layer: what a backend is handed after every update.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine::audio_detail {

/// One voice as the mixer should play it, relative to the moment the snapshot arrives.
struct VoiceMix {
  std::uint64_t id = 0;
  std::uint32_t seek = 0;
  ClipPtr clip;
  double position = 0.0;  // frames into the clip
  double step = 1.0;      // clip frames per output frame (the pitch)
  StereoGain gain;
  bool loop = false;
  double startDelay = 0.0;  // seconds until it starts
  double stopAfter = -1.0;  // seconds until it is cut (negative: not cut)
};

struct MixSnapshot {
  std::vector<VoiceMix> voices;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A silent backend needs no snapshots, which saves building them.
  virtual bool wantsMix() const = 0;
  virtual void publish(MixSnapshot snapshot) = 0;
};

}  // namespace engine::audio_detail
