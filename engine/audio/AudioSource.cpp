#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioCore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

using audio_detail::checkedValue;

namespace {
constexpr float kMaxPitch = 3.0f;
constexpr float kFar = std::numeric_limits<float>::max();
}  // namespace

AudioSource::AudioSource(AudioSystem& system)
    : core_(system.core_), state_(std::make_shared<audio_detail::SourceState>()) {
  core_->sources.push_back(state_);
}

// The core drops the state's weak entry at its next update.
AudioSource::~AudioSource() = default;

void AudioSource::setClip(ClipPtr clip) {
  if (clip == state_->clip) return;
  state_->clip = std::move(clip);
  state_->main.reset();
  state_->queued.reset();
  state_->startTime = 0.0;
}
const ClipPtr& AudioSource::clip() const { return state_->clip; }

void AudioSource::setVolume(float volume) {
  state_->spatial.volume = checkedValue("source volume", volume, 0.0f, 1.0f, state_->spatial.volume);
}
float AudioSource::volume() const { return state_->spatial.volume; }

void AudioSource::setPitch(float pitch) {
  state_->pitch = checkedValue("source pitch", pitch, 0.0f, kMaxPitch, state_->pitch);
}
float AudioSource::pitch() const { return state_->pitch; }

void AudioSource::setLoop(bool loop) { state_->loop = loop; }
bool AudioSource::loop() const { return state_->loop; }

void AudioSource::setSpatialBlend(float blend) {
  state_->spatial.spatialBlend =
      checkedValue("source spatial blend", blend, 0.0f, 1.0f, state_->spatial.spatialBlend);
}
float AudioSource::spatialBlend() const { return state_->spatial.spatialBlend; }

void AudioSource::setMinDistance(float distance) {
  state_->spatial.minDistance =
      checkedValue("source min distance", distance, 0.0f, kFar, state_->spatial.minDistance);
}
float AudioSource::minDistance() const { return state_->spatial.minDistance; }

void AudioSource::setMaxDistance(float distance) {
  state_->spatial.maxDistance =
      checkedValue("source max distance", distance, 0.0f, kFar, state_->spatial.maxDistance);
}
float AudioSource::maxDistance() const { return state_->spatial.maxDistance; }

void AudioSource::setRolloff(AudioRolloff rolloff) { state_->spatial.rolloff = rolloff; }
AudioRolloff AudioSource::rolloff() const { return state_->spatial.rolloff; }

void AudioSource::setDopplerLevel(float level) {
  state_->dopplerLevel = checkedValue("source Doppler level", level, 0.0f, 5.0f, state_->dopplerLevel);
}
float AudioSource::dopplerLevel() const { return state_->dopplerLevel; }

void AudioSource::setBypassEffects(bool bypass) { state_->bypassEffects = bypass; }
bool AudioSource::bypassEffects() const { return state_->bypassEffects; }

void AudioSource::setPlayOnStart(bool play) { state_->playOnStart = play; }
bool AudioSource::playOnStart() const { return state_->playOnStart; }

void AudioSource::setIgnoreListenerPause(bool ignore) { state_->ignoreListenerPause = ignore; }
bool AudioSource::ignoreListenerPause() const { return state_->ignoreListenerPause; }

void AudioSource::setPosition(const glm::vec3& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    logWarning("audio: source position must be finite; it stays where it was");
    return;
  }
  state_->spatial.position = position;
}
const glm::vec3& AudioSource::position() const { return state_->spatial.position; }

void AudioSource::play() { playScheduled(core_->dspTime); }

void AudioSource::playScheduled(double dspTime) {
  audio_detail::SourceState& s = *state_;
  if (!s.clip) {
    if (!s.warnedNoClip) logWarning("audio: a source was told to play without a clip");
    s.warnedNoClip = true;
    return;
  }
  if (!std::isfinite(dspTime)) {
    logWarning("audio: playScheduled needs a finite audio clock time");
    return;
  }
  const double start = std::max(dspTime, core_->dspTime);
  audio_detail::Voice voice = core_->makeVoice(s.clip, start, s.startTime, 1.0f);
  s.startTime = 0.0;
  s.paused = false;
  if (s.main && start > core_->dspTime) {
    s.queued = std::move(voice);
  } else {
    s.main = std::move(voice);
    s.queued.reset();
  }
}

void AudioSource::stop() {
  state_->main.reset();
  state_->queued.reset();
  state_->shots.clear();
  state_->paused = false;
}

void AudioSource::pause() { state_->paused = state_->hasVoices(); }
void AudioSource::unPause() { state_->paused = false; }

bool AudioSource::isPlaying() const { return state_->hasVoices() && !state_->paused; }
bool AudioSource::isPaused() const { return state_->paused; }

double AudioSource::time() const { return state_->main ? state_->main->time : state_->startTime; }

void AudioSource::setTime(double seconds) {
  audio_detail::SourceState& s = *state_;
  if (!std::isfinite(seconds)) {
    logWarning("audio: source time must be a finite number of seconds");
    return;
  }
  const double length = s.clip ? s.clip->lengthSeconds() : 0.0;
  const double clamped = std::clamp(seconds, 0.0, std::max(length - 1.0 / kAudioSampleRate, 0.0));
  if (s.main) {
    s.main->time = clamped;
    ++s.main->seek;
  } else {
    s.startTime = clamped;
  }
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
  if (!clip) {
    logWarning("audio: playOneShot was given no clip");
    return;
  }
  const float scale = checkedValue("one-shot volume scale", volumeScale, 0.0f, kFar, 1.0f);
  state_->shots.push_back(core_->makeVoice(std::move(clip), core_->dspTime, 0.0, scale));
}

StereoGain AudioSource::gain() const {
  return voiceGain(state_->spatial, 1.0f, core_->masterVolume, core_->listener);
}

}  // namespace engine
