// The SDL_mixer backend on SDL's device-less drivers: "dummy" (plays into nothing) and "disk"
// (writes the real output to a file, so what was mixed can be checked).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/SoundChannel.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

ClipPtr tone(double seconds, float amplitude) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kAudioSampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / kAudioSampleRate);
  return AudioClip::fromSamples("tone", 1, std::move(samples));
}

TEST(MixerBackend, OpensOnTheDummyDriverAndPlays) {
  AudioSystem audio(AudioOptions{AudioBackendKind::Mixer, "dummy"});
  ASSERT_EQ(audio.backend(), AudioBackendKind::Mixer);
  EXPECT_EQ(audio.deviceName(), "dummy");
  SoundChannel music(audio);
  music.setClip(tone(0.5, 0.5f));
  music.setLoop(true);
  music.setPitch(1.3f);
  music.play();
  SoundChannel gun(audio);
  gun.setSpatialBlend(1.0f);
  gun.setPosition({3, 0, 4});
  gun.playOneShot(tone(0.1, 0.9f));
  audio.playClipAtPoint(tone(0.2, 0.5f), {-2, 0, 1});
  for (int frame = 0; frame < 10; ++frame) {
    audio.update(0.01);
    SDL_Delay(10);  // lets the audio thread mix a few buffers
  }
  music.setTime(0.1);
  music.pause();
  audio.update(0.01);
  EXPECT_TRUE(music.isPaused());
}

// Reads the float stereo the disk driver wrote and measures how long it was not silent.
struct Recording {
  double audibleSeconds = 0.0;
  float peak = 0.0f;
};
Recording readRecording(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  std::size_t first = samples.size(), last = 0;
  Recording r;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < 1e-3f) continue;
    first = std::min(first, i / 2);
    last = std::max(last, i / 2);
    r.peak = std::max(r.peak, std::fabs(samples[i]));
  }
  if (last >= first && first < samples.size()) r.audibleSeconds = static_cast<double>(last - first + 1) / kAudioSampleRate;
  return r;
}

TEST(MixerBackend, DiskDriverRecordsTheVoiceAtItsGainAndPitch) {
  struct Case {
    float pitch;
    double audible;
  };
  for (const Case c : {Case{1.0f, 0.2}, Case{2.0f, 0.1}}) {
    const fs::path file = fs::temp_directory_path() /
                          ("fieldfire-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".raw");
    SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);  // faster than real time
    {
      AudioSystem audio(AudioOptions{AudioBackendKind::Mixer, "disk"});
      if (audio.deviceName() != "disk") GTEST_SKIP() << "this SDL has no disk driver";
      audio.setMasterVolume(0.5f);
      SoundChannel source(audio);
      source.setClip(tone(0.2, 0.8f));
      source.setPitch(c.pitch);
      source.play();
      audio.update(0.0);
      // Wait (bounded) until the driver has written well past the clip's end.
      for (int i = 0; i < 500 && (!fs::exists(file) || fs::file_size(file) < 8 * kAudioSampleRate); ++i) SDL_Delay(2);
    }
    const Recording r = readRecording(file);
    fs::remove(file);
    EXPECT_NEAR(r.peak, 0.4f, 0.02f) << "pitch " << c.pitch;
    EXPECT_NEAR(r.audibleSeconds, c.audible, 0.01) << "pitch " << c.pitch;
  }
}

}  // namespace
}  // namespace engine
