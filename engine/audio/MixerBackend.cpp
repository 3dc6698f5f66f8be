/*
 * Mixes the game's voices into SDL_mixer's output from its music hook. The game thread leaves a
 * snapshot in latest_ under the mutex; on the audio thread hook() clears the buffer, mix() picks
 * up a newer snapshot, adopt() pairs its voices with playing cursors and mixVoice() adds each
 * voice to the buffer. Cursors stay on the audio thread and carry positions and gains from one
 * snapshot to the next.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::audio_detail {
namespace {

constexpr int kChunkFrames = 1024;
constexpr std::size_t kMaxVoices = 128;  // more would only be noise on a phone speaker
constexpr double kMaxCatchUp = 0.1;      // seconds a snapshot may have waited for the device

// Keeps many overlapping shots from cracking: unchanged below the knee, then bent smoothly
// toward full scale.
float softClip(float x) {
  // The curve leaves the knee with slope 1, so there is no corner to hear, and it levels off at
  // 1.0. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
  constexpr float kKnee = 0.8f;
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

}  // namespace

MixerBackend::MixerBackend(std::string driver) : driver_(std::move(driver)) {
  // Reserved up front so that adopt() need not allocate on the audio thread; publish() caps a
  // snapshot at the same number of voices.
  cursors_.reserve(kMaxVoices);
  adopted_.reserve(kMaxVoices);
}

bool MixerBackend::openDevice(const std::string& driver) {
  const char* shown = driver.empty() ? "default" : driver.c_str();
  // Override priority beats the SDL environment variable. The hint is reset right after the start,
  // so it affects this attempt alone.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    logWarning(std::string("audio: SDL audio (") + shown + " driver) did not start: " + SDL_GetError());
    return false;
  }
  // No format changes allowed: SDL converts to the device, and the hook always sees float stereo.
  if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    logWarning(std::string("audio: SDL_mixer could not open the device (") + shown +
               " driver): " + Mix_GetError());
    // Balances the SDL_InitSubSystem above, so the next candidate can start audio with another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::unique_ptr<MixerBackend> MixerBackend::open(const std::string& driver) {
  // SDL_mixer has one device and one music hook per process; a second backend would take the hook
  // from the first.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    logError("audio: SDL_mixer is already open for another audio system");
    return nullptr;
  }
  for (const std::string& candidate : {driver, std::string("dummy")}) {
    if (!openDevice(candidate)) continue;
    const char* current = SDL_GetCurrentAudioDriver();
    // Plain new, because make_unique cannot reach the private constructor. The hook keeps this raw
    // address, which stays valid when the unique_ptr moves and until the destructor unhooks it.
    std::unique_ptr<MixerBackend> backend(new MixerBackend(current ? current : "unknown"));
    Mix_HookMusic(&MixerBackend::hook, backend.get());
    return backend;
  }
  return nullptr;
}

MixerBackend::~MixerBackend() {
  // Mix_HookMusic takes the audio lock, so the hook is not running once it returns.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::publish(MixSnapshot snapshot) {
  // Cuts the end of the list, where AudioSystem puts the point sounds.
  if (snapshot.voices.size() > kMaxVoices) snapshot.voices.resize(kMaxVoices);
  // Built before the lock is taken, so the audio thread does not wait for the allocation. The
  // counter lets adopt() make up for the time the snapshot lies here.
  auto next = std::make_shared<const Published>(Published{std::move(snapshot), SDL_GetPerformanceCounter()});
  std::lock_guard lock(mutex_);
  latest_ = std::move(next);
}

void SDLCALL MixerBackend::hook(void* self, Uint8* stream, int length) {
  // Two 4-byte floats per frame: 8192 bytes are 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  // Voices add to the buffer, and mix() may return without writing, so it must start as silence.
  std::memset(stream, 0, static_cast<std::size_t>(length));
  static_cast<MixerBackend*>(self)->mix(reinterpret_cast<float*>(stream), frames);
}

void MixerBackend::mix(float* out, int frames) {
  std::shared_ptr<const Published> next;
  {
    std::lock_guard lock(mutex_);
    next = latest_;
  }
  // The same pointer means that no update came since the last buffer, and the cursors just run on.
  // Before the first publish() both are null and nothing plays.
  if (next != playing_) adopt(std::move(next));
  if (!playing_) return;
  const auto& voices = playing_->snapshot.voices;
  for (std::size_t i = 0; i < voices.size(); ++i) mixVoice(voices[i], cursors_[i], out, frames);
  // Clips the finished sum, as voices that are quiet alone can pass full scale together.
  for (int i = 0; i < 2 * frames; ++i) out[i] = softClip(out[i]);
}

void MixerBackend::adopt(std::shared_ptr<const Published> next) {
  // A voice the mixer already plays keeps its own position, which runs on the device's clock;
  // the game's position is taken only for new voices and after a seek.
  const double waited = std::clamp(
      static_cast<double>(SDL_GetPerformanceCounter() - next->counter) / SDL_GetPerformanceFrequency(),
      0.0, kMaxCatchUp);
  adopted_.clear();
  for (const VoiceMix& voice : next->snapshot.voices) {
    Cursor cursor;
    cursor.id = voice.id;
    cursor.seek = voice.seek;
    cursor.gain = voice.gain;
    // What is left of the delay after the wait. A startDelay of 0.03 with 0.01 waited leaves 0.02
    // s of silence; a startDelay of 0 gives -0.01, and the position below skips ahead by 0.01 s
    // instead.
    const double delay = voice.startDelay - waited;
    cursor.delayFrames = std::lround(std::max(delay, 0.0) * kAudioSampleRate);
    cursor.stopFrames = voice.stopAfter < 0.0
                            ? -1
                            : std::lround(std::max(voice.stopAfter - waited, 0.0) * kAudioSampleRate);
    cursor.position = voice.position + std::max(-delay, 0.0) * kAudioSampleRate * voice.step;
    auto old = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) {
      // A seek raises the count, so the voice no longer matches its old cursor and takes the
      // game's new position.
      return c.id == voice.id && c.seek == voice.seek;
    });
    if (old != cursors_.end()) {
      cursor.gain = old->gain;
      // Carried over because the device may finish a clip before the game's clock does; without it
      // the tail would sound again.
      cursor.done = old->done;
      // A cursor still waiting for its start has not moved, so it takes the snapshot's values.
      if (old->delayFrames == 0) cursor.position = old->position;
    }
    adopted_.push_back(cursor);
  }
  // Changes together with playing_, since mix() pairs voices and cursors by index. Swapping keeps
  // the storage of both vectors.
  cursors_.swap(adopted_);
  playing_ = std::move(next);
}

void MixerBackend::mixVoice(const VoiceMix& voice, Cursor& cursor, float* out, int frames) const {
  const AudioClip& clip = *voice.clip;
  const std::size_t length = clip.frames();
  // An empty clip has no frame to read, and a looping one would reach fmod with a divisor of 0.
  if (cursor.done || length == 0) {
    cursor.done = true;
    return;
  }
  const StereoGain from = cursor.gain;
  const StereoGain to = voice.gain;
  // Spreads a gain change over the whole buffer so that it does not click: from 1.0 to 0.5, the
  // middle frame gets 0.75.
  const float ramp = 1.0f / static_cast<float>(std::max(frames, 1));
  for (int f = 0; f < frames; ++f) {
    // Counted per frame, so a voice can start inside a buffer: a delay of 300 leaves frames 0 to
    // 299 untouched.
    if (cursor.delayFrames > 0) {
      --cursor.delayFrames;
      continue;
    }
    // Tested before counting down, so a value of 3 plays exactly three frames; -1 passes both
    // tests and never stops.
    if (cursor.stopFrames == 0) {
      cursor.done = true;
      break;
    }
    if (cursor.stopFrames > 0) --cursor.stopFrames;
    if (cursor.position >= static_cast<double>(length)) {
      if (!voice.loop) {
        cursor.done = true;
        break;
      }
      // Keeps the overshoot, which a reset to 0 would lose at each loop: in a clip of 1000 frames,
      // 1001.5 becomes 1.5.
      cursor.position = std::fmod(cursor.position, static_cast<double>(length));
    }
    const auto index = static_cast<std::size_t>(cursor.position);
    const float fraction = static_cast<float>(cursor.position - static_cast<double>(index));
    // Interpolation needs the following frame: position 10.25 takes 0.75 of frame 10 and 0.25 of
    // frame 11. The last frame blends into frame 0 when looping and into itself otherwise.
    const std::size_t nextIndex = index + 1 < length ? index + 1 : (voice.loop ? 0 : index);
    const float t = static_cast<float>(f) * ramp;
    const float gainLeft = from.left + (to.left - from.left) * t;
    const float gainRight = from.right + (to.right - from.right) * t;
    for (int channel = 0; channel < 2; ++channel) {
      const float a = clip.sample(index, channel);
      const float b = clip.sample(nextIndex, channel);
      out[2 * f + channel] += (a + (b - a) * fraction) * (channel == 0 ? gainLeft : gainRight);
    }
    cursor.position += voice.step;
  }
  cursor.gain = to;
}

}  // namespace engine::audio_detail
