/*
 * Keeps the audio clock and the state of each sound in one shared AudioCore, which SoundChannel
 * objects write to as well. Once per frame update() moves the sources and the point sounds on,
 * then the clock, and ends in publish(), which flattens the unpaused voices into a snapshot for
 * the backend. Setters change only the core, so a new volume or listener is heard from the next
 * update() on. The silent backend skips the snapshot but leaves the rest of the step the same.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCore.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"

namespace engine {

using audio_detail::checkedValue;
using audio_detail::SourceState;
using audio_detail::Voice;

namespace {

class SilentBackend final : public audio_detail::AudioBackend {
 public:
  bool wantsMix() const override { return false; }
  void publish(audio_detail::MixSnapshot) override {}
};

// Turns absolute clock times into delays from now, because the mixer counts from the moment of the
// snapshot. A voice with startDsp 2.5 at clock 2.0 gets a startDelay of 0.5; one already started
// gets 0.
void addVoice(audio_detail::MixSnapshot& out, const SourceState& source, const Voice& voice,
              bool loop, double now, double stopAt, const audio_detail::AudioCore& core) {
  audio_detail::VoiceMix mix;
  mix.id = voice.id;
  mix.seek = voice.seek;
  mix.clip = voice.clip;
  // Seconds become sample frames here; the mixer uses the position as an index into the clip.
  mix.position = voice.time * kAudioSampleRate;
  // Clip frames to move per output frame: 2.0 runs twice as fast and an octave up, 0 stands still.
  mix.step = source.pitch;
  mix.gain = voiceGain(source.spatial, voice.volumeScale, core.masterVolume, core.listener);
  mix.loop = loop;
  mix.startDelay = std::max(voice.startDsp - now, 0.0);
  // A negative value means no stop, so a stop time already past must become 0 (stop at once) and
  // not fall below it.
  mix.stopAfter = stopAt < 0.0 ? -1.0 : std::max(stopAt - now, 0.0);
  out.voices.push_back(std::move(mix));
}

}  // namespace

AudioSystem::AudioSystem(const AudioOptions& options)
    : core_(std::make_shared<audio_detail::AudioCore>()) {
  if (options.backend == AudioBackendKind::Mixer) {
    if (auto mixer = audio_detail::MixerBackend::open(options.driver)) {
      deviceName_ = mixer->driver();
      backend_ = std::move(mixer);
      kind_ = AudioBackendKind::Mixer;
      logInfo("audio: playing through SDL_mixer on the '" + deviceName_ + "' driver");
    } else {
      logWarning("audio: no audio device could be opened; sound stays silent");
    }
  }
  // Covers both a silent request and a device that failed to open, so publish() can use backend_
  // without a null check.
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
}

// Defined here because the header only forward-declares AudioBackend, and unique_ptr needs the
// full type to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::update(double unscaledDt) {
  if (!std::isfinite(unscaledDt) || unscaledDt < 0.0) {
    logWarning("audio: update was given a frame time of " + std::to_string(unscaledDt) +
               " s; the audio clock stands still this frame");
    // Goes on with a zero step instead of returning: a NaN added to dspTime would never leave it,
    // yet expired sources must still be dropped and the mix published.
    unscaledDt = 0.0;
  }
  audio_detail::AudioCore& core = *core_;
  // Sources are held weakly, so a destroyed SoundChannel leaves an expired entry behind until this
  // line.
  std::erase_if(core.sources, [](const std::weak_ptr<SourceState>& s) { return s.expired(); });
  for (const auto& weak : core.sources) {
    const auto source = weak.lock();
    if (!source) continue;
    audio_detail::advanceSource(*source, core.dspTime, unscaledDt,
                                source->paused || (core.pausedAll && !source->ignoreListenerPause));
  }
  for (const auto& point : core.pointSounds)
    audio_detail::advanceSource(*point, core.dspTime, unscaledDt, core.pausedAll);
  // Point sounds have no SoundChannel to own them; the core's list does, and dropping a finished
  // one here frees it.
  std::erase_if(core.pointSounds, [](const auto& point) { return !point->hasVoices(); });
  // Moves only after all sources, so that each is advanced from the same time: at clock 10.0 with
  // a step of 0.016 all get 10.0, and then the clock reads 10.016. It runs on during pauseAll().
  core.dspTime += unscaledDt;
  publish();
}

void AudioSystem::publish() {
  if (!backend_->wantsMix()) return;
  const audio_detail::AudioCore& core = *core_;
  audio_detail::MixSnapshot snapshot;
  auto addSource = [&](const SourceState& source, bool paused) {
    // A paused source is simply left out. The mixer then drops its cursors and, after the pause,
    // starts again from the position kept in the voice.
    if (paused) return;
    // The queued voice's start is also the main voice's end, which lets the mixer switch between
    // them inside a buffer instead of at a frame update. With the queued start at 12.0 and the
    // clock at 11.75, main stops after 0.25 s and queued starts after 0.25 s.
    const double cut = source.queued ? source.queued->startDsp : -1.0;
    if (source.main) addVoice(snapshot, source, *source.main, source.loop, core.dspTime, cut, core);
    if (source.queued)
      addVoice(snapshot, source, *source.queued, source.loop, core.dspTime, -1.0, core);
    for (const Voice& shot : source.shots)
      addVoice(snapshot, source, shot, false, core.dspTime, -1.0, core);
  };
  for (const auto& weak : core.sources) {
    if (const auto source = weak.lock())
      addSource(*source, source->paused || (core.pausedAll && !source->ignoreListenerPause));
  }
  for (const auto& point : core.pointSounds) addSource(*point, core.pausedAll);
  // Sent even when no voice is left, since the mixer goes on playing the last snapshot it got.
  backend_->publish(std::move(snapshot));
}

double AudioSystem::dspTime() const { return core_->dspTime; }

void AudioSystem::setMasterVolume(float volume) {
  core_->masterVolume = checkedValue("master volume", volume, 0.0f, 1.0f, core_->masterVolume);
}
float AudioSystem::masterVolume() const { return core_->masterVolume; }

void AudioSystem::setListener(const ListenerPose& pose) {
  // One test covers all nine numbers: a NaN or infinity in any of them carries through the sum,
  // and opposite infinities add up to NaN.
  const bool finite = std::isfinite(pose.position.x + pose.position.y + pose.position.z +
                                    pose.forward.x + pose.forward.y + pose.forward.z + pose.up.x +
                                    pose.up.y + pose.up.z);
  if (!finite) {
    logWarning("audio: the listener pose must be finite; it stays where it was");
    return;
  }
  core_->listener = pose;
}
const ListenerPose& AudioSystem::listener() const { return core_->listener; }

void AudioSystem::pauseAll() { core_->pausedAll = true; }
void AudioSystem::resumeAll() { core_->pausedAll = false; }
bool AudioSystem::isPausedAll() const { return core_->pausedAll; }

void AudioSystem::playClipAtPoint(ClipPtr clip, const glm::vec3& position, float volume,
                                  float spatialBlend, float pitch, float minDistance,
                                  float maxDistance, AudioRolloff rolloff) {
  if (!clip) {
    logWarning("audio: playClipAtPoint was given no clip");
    return;
  }
  if (!std::isfinite(position.x + position.y + position.z)) {
    logWarning("audio: playClipAtPoint was given a position that is not finite");
    return;
  }
  // A point sound is a source without a SoundChannel, so the core keeps it by shared_ptr, not
  // weakly.
  auto point = std::make_shared<SourceState>();
  point->spatial.volume = checkedValue("point sound volume", volume, 0.0f, 1.0f, 1.0f);
  point->spatial.spatialBlend = checkedValue("point sound spatial blend", spatialBlend, 0.0f, 1.0f, 1.0f);
  point->spatial.minDistance = checkedValue("point sound min distance", minDistance, 0.0f, 1e30f, 1.0f);
  point->spatial.maxDistance = checkedValue("point sound max distance", maxDistance, 0.0f, 1e30f, 500.0f);
  point->spatial.rolloff = rolloff;
  point->spatial.position = position;
  point->pitch = checkedValue("point sound pitch", pitch, 0.0f, 3.0f, 1.0f);
  point->clip = clip;
  // Moves the clip, so the copy into point->clip has to come first.
  point->main = core_->makeVoice(std::move(clip), core_->dspTime, 0.0, 1.0f);
  core_->pointSounds.push_back(std::move(point));
}

// Tests only whether a voice exists, so paused ones count too.
std::size_t AudioSystem::voiceCount() const {
  std::size_t count = 0;
  auto add = [&](const SourceState& s) {
    count += (s.main ? 1 : 0) + (s.queued ? 1 : 0) + s.shots.size();
  };
  for (const auto& weak : core_->sources)
    if (const auto source = weak.lock()) add(*source);
  for (const auto& point : core_->pointSounds) add(*point);
  return count;
}

}  // namespace engine
