#pragma once
// The audio service: the audio clock, the listener, master volume and one-shots at a point, over
// either SDL_mixer (window runs) or a silent backend (headless) that keeps exactly the same
// playback state. The engine calls update() once per frame with the unscaled frame time; that
// step drives the audio clock and every voice in both backends, so code that waits for a sound
// to end behaves the same with and without a device.
#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"

namespace engine {

namespace audio_detail {
struct AudioCore;
class AudioBackend;
}  // namespace audio_detail

enum class AudioBackendKind { Silent, Mixer };

struct AudioOptions {
  AudioBackendKind backend = AudioBackendKind::Silent;
  /// SDL audio driver for the mixer; empty lets SDL choose. Whichever fails, SDL's "dummy"
  /// driver is tried next and the silent backend last.
  std::string driver;
};

class AudioSystem {
 public:
  explicit AudioSystem(const AudioOptions& options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The backend that actually runs (Mixer may have fallen back to Silent).
  AudioBackendKind backend() const { return kind_; }
  /// "silent" or the SDL driver's name.
  const std::string& deviceName() const { return deviceName_; }

  /// Advances the audio clock and every voice by the unscaled frame time (seconds; negative or
  /// non-finite steps are refused with a log line), then hands the mixer what to play.
  void update(double unscaledDt);
  /// The audio clock in seconds since the system started; scheduled playback uses it.
  double dspTime() const;

  /// 0…1, applied to everything.
  void setMasterVolume(float volume);
  float masterVolume() const;

  void setListener(const ListenerPose& pose);
  const ListenerPose& listener() const;

  /// Pauses every source (except those that ignore the listener pause) and point one-shot;
  /// the clock runs on, scheduled starts wait for as long as the pause lasts.
  void pauseAll();
  void resumeAll();
  bool isPausedAll() const;

  /// Plays a clip once at a world point on its own voice, which ends with the clip.
  void playClipAtPoint(ClipPtr clip, const glm::vec3& position, float volume = 1.0f,
                       float spatialBlend = 1.0f, float pitch = 1.0f, float minDistance = 1.0f,
                       float maxDistance = 500.0f,
                       AudioRolloff rolloff = AudioRolloff::Logarithmic);

  /// Voices playing or scheduled right now, over all sources and point one-shots.
  std::size_t voiceCount() const;

 private:
  friend class SoundChannel;
  void publish();

  std::shared_ptr<audio_detail::AudioCore> core_;
  std::unique_ptr<audio_detail::AudioBackend> backend_;
  AudioBackendKind kind_ = AudioBackendKind::Silent;
  std::string deviceName_ = "silent";
};

}  // namespace engine
