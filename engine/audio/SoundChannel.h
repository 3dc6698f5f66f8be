#pragma once
// A sound emitter: a clip with its volume, pitch, loop and 3D settings, played, scheduled,
// paused and sought like a tape, plus one-shots that overlap on the same source.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine {

class AudioSystem;
namespace audio_detail {
struct AudioCore;
struct SourceState;
}  // namespace audio_detail

/// Lives as long as its owner wants; destroying it silences its voices. It keeps the audio
/// state it was made from alive, so it never dangles if the AudioSystem goes first (it just
/// falls silent then). Setters refuse NaN and infinities with a log line and clamp ranges.
class SoundChannel {
 public:
  explicit SoundChannel(AudioSystem& system);
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  /// Changing the clip stops the main voice (one-shots play on).
  void setClip(ClipPtr clip);
  const ClipPtr& clip() const;
  void setVolume(float volume);  ///< 0…1
  float volume() const;
  void setPitch(float pitch);  ///< 0…3; also scales how fast time and one-shots run
  float pitch() const;
  void setLoop(bool loop);
  bool loop() const;
  void setSpatialBlend(float blend);  ///< 0 = 2D … 1 = 3D
  float spatialBlend() const;
  void setMinDistance(float distance);
  float minDistance() const;
  void setMaxDistance(float distance);
  float maxDistance() const;
  void setRolloff(AudioRolloff rolloff);
  AudioRolloff rolloff() const;
  /// Stored for the component; voices are never Doppler-shifted.
  void setDopplerLevel(float level);
  float dopplerLevel() const;
  /// Stored for the component; there is no effect chain to bypass.
  void setBypassEffects(bool bypass);
  bool bypassEffects() const;
  /// Stored for the component, which plays the source when it starts.
  void setPlayOnStart(bool play);
  bool playOnStart() const;
  /// Keeps playing through AudioSystem::pauseAll (menu sounds while the game is paused).
  void setIgnoreListenerPause(bool ignore);
  bool ignoreListenerPause() const;
  void setPosition(const glm::vec3& position);
  const glm::vec3& position() const;

  /// Plays the clip from the start (or from the time set while stopped); unpauses.
  void play();
  /// Starts the clip at a moment of the audio clock; a moment already past starts it now. A
  /// clip already playing plays on until that moment, then restarts.
  void playScheduled(double dspTime);
  /// Stops the clip and every one-shot of this source.
  void stop();
  void pause();
  void unPause();
  /// True while the clip or a one-shot plays or waits for its scheduled start, unless paused.
  bool isPlaying() const;
  bool isPaused() const;
  /// Seconds into the clip. Setting it seeks while playing or paused, or sets where the next
  /// play() begins; it is clamped into the clip.
  double time() const;
  void setTime(double seconds);

  /// Plays a clip once on top of whatever this source plays, at volume × volumeScale.
  void playOneShot(ClipPtr clip, float volumeScale = 1.0f);

  /// What the main voice is mixed at now, master volume and 3D fall-off included.
  StereoGain gain() const;

 private:
  std::shared_ptr<audio_detail::AudioCore> core_;
  std::shared_ptr<audio_detail::SourceState> state_;
};

}  // namespace engine
