#pragma once
// Private to the audio layer: plays the game's voices through SDL_mixer's music hook. The game
// thread hands over a snapshot after each update; the audio thread only ever reads snapshots.
#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio_detail {

class MixerBackend final : public AudioBackend {
 public:
  /// Opens the device with the given SDL driver (empty: SDL's own choice), falling back to
  /// SDL's "dummy" driver; logs each failure and returns nullptr when nothing opens.
  static std::unique_ptr<MixerBackend> open(const std::string& driver);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  bool wantsMix() const override { return true; }
  void publish(MixSnapshot snapshot) override;
  /// Which SDL driver is playing.
  const std::string& driver() const { return driver_; }

 private:
  struct Published {
    MixSnapshot snapshot;
    Uint64 counter = 0;  // performance counter at publication
  };
  // Audio-thread playing state of one voice of the current snapshot (same index).
  struct Cursor {
    std::uint64_t id = 0;
    std::uint32_t seek = 0;
    double position = 0.0;
    long delayFrames = 0;
    long stopFrames = -1;
    StereoGain gain;  // gain reached at the end of the last buffer, ramped from there
    bool done = false;
  };

  explicit MixerBackend(std::string driver);
  static bool openDevice(const std::string& driver);
  static void SDLCALL hook(void* self, Uint8* stream, int length);
  void mix(float* out, int frames);
  void adopt(std::shared_ptr<const Published> next);
  void mixVoice(const VoiceMix& voice, Cursor& cursor, float* out, int frames) const;

  std::string driver_;
  std::mutex mutex_;
  std::shared_ptr<const Published> latest_;  // guarded by mutex_
  // Touched by the audio thread only.
  std::shared_ptr<const Published> playing_;
  std::vector<Cursor> cursors_;
  std::vector<Cursor> adopted_;
};

}  // namespace engine::audio_detail
