/*
 * Checks the ways a clip is made: from a WAV file, from 16-bit samples and from float samples. The
 * WAV input is written by the tests themselves to the temporary folder and removed after loading.
 * Bad input ends in two ways: loadWav gives a null clip, while fromSamples gives a clip with no
 * frames, and both leave a log line that LogCapture picks up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path scratchFile(const std::string& name) {
  return fs::temp_directory_path() / ("fieldfire-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
}

// A 16-bit PCM WAV file at a given rate.
void writeWav(const fs::path& path, int channels, int rate, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  // WAV numbers are little-endian, and these helpers write the bytes as they lie in memory, so
  // they rely on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // This size counts what follows it: 36 more header bytes and the samples. The stereo test has
  // 22050 samples, so 44100 data bytes and 44136 here.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, LoadsWavConvertingRateToFloat) {
  const fs::path path = scratchFile("tone.wav");
  std::vector<std::int16_t> samples(2 * 11025);  // 0.5 s of stereo at 22050 Hz
  // Opposite signs would show swapped channels, and a constant level stays the same when the rate
  // is converted.
  for (std::size_t i = 0; i < samples.size(); i += 2) {
    samples[i] = 16384;
    samples[i + 1] = -16384;
  }
  writeWav(path, 2, 22050, samples);
  const ClipPtr clip = AudioClip::loadWav(path.string(), "tone");
  fs::remove(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NEAR(clip->lengthSeconds(), 0.5, 0.01);
  // 16384 / 32768 is 0.5. The middle frame is read because rate conversion can bend the level near
  // the ends.
  EXPECT_NEAR(clip->sample(clip->frames() / 2, 0), 0.5f, 0.01f);
  EXPECT_NEAR(clip->sample(clip->frames() / 2, 1), -0.5f, 0.01f);
}

TEST(AudioClip, WavFailuresAreLoggedWithTheFile) {
  const fs::path garbage = scratchFile("garbage.wav");
  std::ofstream(garbage) << "this is not a wave file at all";
  LogCapture capture;
  EXPECT_FALSE(AudioClip::loadWav(garbage.string(), "garbage"));
  EXPECT_TRUE(capture.contains("cannot load WAV file " + garbage.string()));
  fs::remove(garbage);
  EXPECT_FALSE(AudioClip::loadWav("/nonexistent/shot.wav", "shot"));
  EXPECT_TRUE(capture.contains("audio clip 'shot': cannot load WAV file /nonexistent/shot.wav"));
}

TEST(AudioClip, MadeInCode) {
  const std::int16_t pcm[] = {0, 16384, -32768, 0};
  const ClipPtr clip = AudioClip::fromPcm16("code", 1, pcm);
  EXPECT_EQ(clip->frames(), 4u);
  EXPECT_FLOAT_EQ(clip->sample(1, 1), 0.5f);  // mono answers either channel
  EXPECT_FLOAT_EQ(clip->sample(2, 0), -1.0f);
  LogCapture capture;
  // Sixty floats would make ten whole frames of six channels, so it is the channel count that is
  // refused here.
  EXPECT_EQ(AudioClip::fromSamples("surround", 6, std::vector<float>(60))->frames(), 0u);
  EXPECT_TRUE(capture.contains("surround"));
}

}  // namespace
}  // namespace engine
