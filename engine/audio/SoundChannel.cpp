/*
 * A handle on one SourceState, which the shared AudioCore knows weakly and AudioSystem::update()
 * advances. Its voices sit in three places: main for the clip, queued for a scheduled restart, and
 * shots for overlapping one-shots. Calls here only edit that state, and the mixer hears of it at
 * the next update. They take no lock, so they belong on the thread that runs update().
 */
#include "engine/audio/SoundChannel.h"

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
// The largest finite float, for settings with no practical upper limit.
constexpr float kFar = std::numeric_limits<float>::max();
}  // namespace

// Sharing the core keeps later calls valid after the AudioSystem is gone. The core gets only a
// weak reference, so destroying the channel is enough to end its sounds.
SoundChannel::SoundChannel(AudioSystem& system)
    : core_(system.core_), state_(std::make_shared<audio_detail::SourceState>()) {
  core_->sources.push_back(state_);
}

// The core drops the state's weak entry at its next update.
SoundChannel::~SoundChannel() = default;

void SoundChannel::setClip(ClipPtr clip) {
  // Setting the same clip again must not cut off what is playing.
  if (clip == state_->clip) return;
  state_->clip = std::move(clip);
  state_->main.reset();
  state_->queued.reset();
  // The start time was clamped to the old clip's length and may lie beyond the new one.
  state_->startTime = 0.0;
}
const ClipPtr& SoundChannel::clip() const { return state_->clip; }

void SoundChannel::setVolume(float volume) {
  // The current volume is passed as the value to keep when the new one is refused; the other
  // numeric setters do the same.
  state_->spatial.volume = checkedValue("source volume", volume, 0.0f, 1.0f, state_->spatial.volume);
}
float SoundChannel::volume() const { return state_->spatial.volume; }

void SoundChannel::setPitch(float pitch) {
  state_->pitch = checkedValue("source pitch", pitch, 0.0f, kMaxPitch, state_->pitch);
}
float SoundChannel::pitch() const { return state_->pitch; }

void SoundChannel::setLoop(bool loop) { state_->loop = loop; }
bool SoundChannel::loop() const { return state_->loop; }

void SoundChannel::setSpatialBlend(float blend) {
  state_->spatial.spatialBlend =
      checkedValue("source spatial blend", blend, 0.0f, 1.0f, state_->spatial.spatialBlend);
}
float SoundChannel::spatialBlend() const { return state_->spatial.spatialBlend; }

void SoundChannel::setMinDistance(float distance) {
  state_->spatial.minDistance =
      checkedValue("source min distance", distance, 0.0f, kFar, state_->spatial.minDistance);
}
float SoundChannel::minDistance() const { return state_->spatial.minDistance; }

void SoundChannel::setMaxDistance(float distance) {
  state_->spatial.maxDistance =
      checkedValue("source max distance", distance, 0.0f, kFar, state_->spatial.maxDistance);
}
float SoundChannel::maxDistance() const { return state_->spatial.maxDistance; }

void SoundChannel::setRolloff(AudioRolloff rolloff) { state_->spatial.rolloff = rolloff; }
AudioRolloff SoundChannel::rolloff() const { return state_->spatial.rolloff; }

void SoundChannel::setDopplerLevel(float level) {
  state_->dopplerLevel = checkedValue("source Doppler level", level, 0.0f, 5.0f, state_->dopplerLevel);
}
float SoundChannel::dopplerLevel() const { return state_->dopplerLevel; }

void SoundChannel::setBypassEffects(bool bypass) { state_->bypassEffects = bypass; }
bool SoundChannel::bypassEffects() const { return state_->bypassEffects; }

void SoundChannel::setPlayOnStart(bool play) { state_->playOnStart = play; }
bool SoundChannel::playOnStart() const { return state_->playOnStart; }

void SoundChannel::setIgnoreListenerPause(bool ignore) { state_->ignoreListenerPause = ignore; }
bool SoundChannel::ignoreListenerPause() const { return state_->ignoreListenerPause; }

void SoundChannel::setPosition(const glm::vec3& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    logWarning("audio: source position must be finite; it stays where it was");
    return;
  }
  state_->spatial.position = position;
}
const glm::vec3& SoundChannel::position() const { return state_->spatial.position; }

// Starting at the current clock time takes the immediate branch below: it replaces the main voice
// and drops a queued one.
void SoundChannel::play() { playScheduled(core_->dspTime); }

void SoundChannel::playScheduled(double dspTime) {
  audio_detail::SourceState& s = *state_;
  if (!s.clip) {
    // The flag keeps repeated calls from filling the log.
    if (!s.warnedNoClip) logWarning("audio: a source was told to play without a clip");
    s.warnedNoClip = true;
    return;
  }
  if (!std::isfinite(dspTime)) {
    logWarning("audio: playScheduled needs a finite audio clock time");
    return;
  }
  // A past moment becomes now: asked for 9.5 at clock 10.0, the clip starts at 10.0.
  const double start = std::max(dspTime, core_->dspTime);
  audio_detail::Voice voice = core_->makeVoice(s.clip, start, s.startTime, 1.0f);
  // A time set while stopped counts for one start only; the next play() begins at 0 again.
  s.startTime = 0.0;
  s.paused = false;
  // Only a future start behind an existing main voice is queued, replacing an earlier queued one.
  // With the clock at 10 and a start at 12, main plays on until 12; without a main voice, the new
  // one becomes main and waits there itself.
  if (s.main && start > core_->dspTime) {
    s.queued = std::move(voice);
  } else {
    s.main = std::move(voice);
    s.queued.reset();
  }
}

void SoundChannel::stop() {
  state_->main.reset();
  state_->queued.reset();
  state_->shots.clear();
  state_->paused = false;
}

// Pausing a source without voices does nothing. Otherwise a later one-shot would stay silent,
// since playOneShot() does not unpause.
void SoundChannel::pause() { state_->paused = state_->hasVoices(); }
void SoundChannel::unPause() { state_->paused = false; }

bool SoundChannel::isPlaying() const { return state_->hasVoices() && !state_->paused; }
bool SoundChannel::isPaused() const { return state_->paused; }

// Without a main voice this is where the next play() will begin.
double SoundChannel::time() const { return state_->main ? state_->main->time : state_->startTime; }

void SoundChannel::setTime(double seconds) {
  audio_detail::SourceState& s = *state_;
  if (!std::isfinite(seconds)) {
    logWarning("audio: source time must be a finite number of seconds");
    return;
  }
  const double length = s.clip ? s.clip->lengthSeconds() : 0.0;
  // The upper limit is one sample frame before the end, so a seek past it still lands on a
  // playable frame: setTime(5) on a 2 s clip gives 2 s less one frame. The inner max holds the
  // limit at 0 without a clip, as clamp needs an upper bound not below the lower.
  const double clamped = std::clamp(seconds, 0.0, std::max(length - 1.0 / kAudioSampleRate, 0.0));
  if (s.main) {
    s.main->time = clamped;
    // The mixer keeps its own position for a voice it already knows; a changed count makes it take
    // this one.
    ++s.main->seek;
  } else {
    s.startTime = clamped;
  }
}

void SoundChannel::playOneShot(ClipPtr clip, float volumeScale) {
  if (!clip) {
    logWarning("audio: playOneShot was given no clip");
    return;
  }
  const float scale = checkedValue("one-shot volume scale", volumeScale, 0.0f, kFar, 1.0f);
  // Each call adds a voice of its own, so shots overlap. They use the source's pitch and 3D
  // settings, and on a paused source they are not mixed until it is unpaused.
  state_->shots.push_back(core_->makeVoice(std::move(clip), core_->dspTime, 0.0, scale));
}

StereoGain SoundChannel::gain() const {
  // The scale is 1.0 because playScheduled() makes the main voice with that value.
  return voiceGain(state_->spatial, 1.0f, core_->masterVolume, core_->listener);
}

}  // namespace engine
