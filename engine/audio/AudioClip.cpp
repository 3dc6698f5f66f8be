/*
 * Turns raw samples or a WAV file into immutable, shared clips. The 16-bit and WAV paths both
 * convert to interleaved floats first and then end in fromSamples, which alone enforces the
 * channel count and whole frames. Bad channel counts give an empty clip, while a WAV that cannot
 * be read or converted gives a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {}

ClipPtr AudioClip::fromSamples(std::string name, int channels, std::vector<float> samples) {
  if (channels != 1 && channels != 2) {
    logError("audio clip '" + name + "': " + std::to_string(channels) +
             " channels given, only mono and stereo are played; the clip is empty");
    channels = 1;
    samples.clear();
  }
  // Keeps whole frames only, so indexing by frame and channel stays in bounds: 7 stereo samples
  // become 6.
  samples.resize(samples.size() - samples.size() % channels);
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, std::move(samples)));
}

ClipPtr AudioClip::fromPcm16(std::string name, int channels, std::span<const std::int16_t> samples) {
  std::vector<float> floats(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  std::transform(samples.begin(), samples.end(), floats.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return fromSamples(std::move(name), channels, std::move(floats));
}

namespace {

// Owns the buffer SDL_LoadWAV_RW hands out.
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

ClipPtr AudioClip::loadWav(const std::string& path, std::string name) {
  auto fail = [&](const std::string& why) {
    logError("audio clip '" + name + "': cannot load WAV file " + path + ": " + why);
    return ClipPtr();
  };
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return fail(SDL_GetError());
  SDL_AudioSpec format{};
  WavBuffer wav;
  // The 1 makes SDL close the file, whether or not loading succeeds.
  if (!SDL_LoadWAV_RW(file, 1, &format, &wav.data, &wav.length)) return fail(SDL_GetError());

  const int channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), kAudioSampleRate) < 0) {
    return fail(SDL_GetError());
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input.
  std::vector<Uint8> bytes(static_cast<std::size_t>(wav.length) * std::max(cvt.len_mult, 1));
  std::memcpy(bytes.data(), wav.data, wav.length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(wav.length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
  // Without a conversion the bytes already are floats at the right rate, and their length is
  // simply the input's.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : wav.length;

  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return fromSamples(std::move(name), channels, std::move(samples));
}

}  // namespace engine
