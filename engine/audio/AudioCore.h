#pragma once
// Private to the audio layer: the playback state that the game thread owns and advances. The
// mixer never reads it; it gets a copy of what to play (MixSnapshot) after every update.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine::audio_detail {

/// One sound being played: the main clip of a source, a one-shot, or a scheduled restart.
struct Voice {
  std::uint64_t id = 0;
  std::uint32_t seek = 0;  // bumped when the game moves the position, so the mixer jumps too
  ClipPtr clip;
  double startDsp = 0.0;  // start on the audio clock; later than now while scheduled
  double time = 0.0;      // seconds into the clip
  float volumeScale = 1.0f;
};

struct SourceState {
  ClipPtr clip;
  SpatialSettings spatial;
  float pitch = 1.0f;
  bool loop = false;
  float dopplerLevel = 0.0f;
  bool bypassEffects = false;
  bool playOnStart = false;
  bool ignoreListenerPause = false;
  bool paused = false;
  bool warnedNoClip = false;
  double startTime = 0.0;  // where the next play() begins, set by time while stopped
  std::optional<Voice> main;
  std::optional<Voice> queued;  // scheduled restart; main plays on until it starts
  std::vector<Voice> shots;

  bool hasVoices() const { return main || queued || !shots.empty(); }
};

struct AudioCore {
  double dspTime = 0.0;
  float masterVolume = 1.0f;
  ListenerPose listener;
  bool pausedAll = false;
  std::uint64_t nextVoiceId = 1;
  std::vector<std::weak_ptr<SourceState>> sources;            // owned by their SoundChannel
  std::vector<std::shared_ptr<SourceState>> pointSounds;      // owned here until they end

  Voice makeVoice(ClipPtr clip, double startDsp, double time, float volumeScale) {
    return Voice{nextVoiceId++, 0, std::move(clip), startDsp, time, volumeScale};
  }
};

/// The value clamped into lo…hi; NaN or an infinity is refused with a log line naming `what`
/// and `current` comes back instead.
float checkedValue(std::string_view what, float value, float lo, float hi, float current);

/// Moves a source's voices from `now` to `now + dt`: started voices advance by the elapsed part
/// of the step times the pitch, ended ones go, a due scheduled restart replaces the main voice.
/// A paused source stands still and its scheduled starts move with the clock.
void advanceSource(SourceState& source, double now, double dt, bool paused);

}  // namespace engine::audio_detail
