#pragma once
// A sound held in memory: float samples at the engine's one rate, mono or stereo.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Every clip plays at this rate; WAV files of other rates are converted when loaded.
inline constexpr int kAudioSampleRate = 44100;

/// Immutable PCM: interleaved float samples in -1…1, one or two channels at kAudioSampleRate.
/// Clips are shared (std::shared_ptr<const AudioClip>) so a voice keeps its clip alive.
class AudioClip {
 public:
  /// Takes interleaved float samples; channels must be 1 or 2 (anything else is logged and the
  /// clip comes back empty). A trailing partial frame is dropped.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels,
                                                      std::vector<float> samples);
  /// The same from signed 16-bit samples.
  static std::shared_ptr<const AudioClip> fromPcm16(std::string name, int channels,
                                                    std::span<const std::int16_t> samples);
  /// Loads a WAV file (any rate and sample format SDL reads). On failure logs one line naming
  /// the file and SDL's reason and returns nullptr.
  static std::shared_ptr<const AudioClip> loadWav(const std::string& path, std::string name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Frames (one sample per channel) in the clip.
  std::size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
  double lengthSeconds() const { return static_cast<double>(frames()) / kAudioSampleRate; }
  std::span<const float> samples() const { return samples_; }
  /// Sample of one channel at a frame; a mono clip answers every channel.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * channels_ + (channels_ == 2 ? channel : 0)];
  }

 private:
  AudioClip(std::string name, int channels, std::vector<float> samples);
  std::string name_;
  int channels_;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
