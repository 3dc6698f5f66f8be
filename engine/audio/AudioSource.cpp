/*
 * Binds a component's public settings to a sound channel that is made on demand and dropped on
 * destroy. Fields edited in code or by reflection reach the channel only through apply, which Play
 * and PlayScheduled run first, so the usual order is ensure, apply, then start. Starts made by
 * Play and the one-shots are also reported to the audio layer, which keeps them for readers of
 * heard sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("rolloffMode", &AudioSource::rolloffMode)
      .field("dopplerLevel", &AudioSource::dopplerLevel)
      .field("bypassEffects", &AudioSource::bypassEffects)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .property("time", &AudioSource::time, &AudioSource::setTime)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause)
      .method("isPlaying", &AudioSource::isPlaying)
      .method("PlayOneShot", &AudioSource::PlayOneShot);
}

SoundChannel* AudioSource::ensure() {
  if (channel_) return channel_.get();
  AudioLayer* layer = world().service<AudioLayer>();
  if (!layer) return nullptr;  // a world without audio: sources stay silent
  // The channel must be stored before apply runs, since apply does nothing without one.
  channel_ = std::make_unique<SoundChannel>(layer->system());
  apply();
  return channel_.get();
}

void AudioSource::apply() {
  if (!channel_) return;
  AudioLayer* layer = world().service<AudioLayer>();
  // An empty reference clears the channel's clip instead of leaving the previous one in place.
  channel_->setClip(layer && !clip.empty() ? layer->clip(clip) : nullptr);
  channel_->setVolume(volume);
  channel_->setPitch(pitch);
  channel_->setLoop(loop);
  channel_->setSpatialBlend(spatialBlend);
  channel_->setMinDistance(minDistance);
  channel_->setMaxDistance(maxDistance);
  channel_->setRolloff(rolloffMode);
  channel_->setDopplerLevel(dopplerLevel);
  channel_->setBypassEffects(bypassEffects);
  channel_->setIgnoreListenerPause(ignoreListenerPause);
  // Places the channel before any sound starts, rather than waiting for the layer's next frame
  // step.
  follow();
}

void AudioSource::follow() {
  if (channel_) channel_->setPosition(transform().position());
}

void AudioSource::onCreate() { ensure(); }

// Hiding a source silences it; showing it again plays it from the start if it plays on its own.
void AudioSource::onEnable() {
  if (playOnAwake) Play();
}

void AudioSource::onDisable() {
  // Stops the sound but keeps the channel, so enabling again reuses it.
  if (channel_) channel_->stop();
}

void AudioSource::onDestroy() { channel_.reset(); }

void AudioSource::Play() {
  if (SoundChannel* c = ensure()) {
    apply();
    c->play();
    noteStarted(clip.name, volume);
  }
}

void AudioSource::noteStarted(const std::string& clipName, float scale) {
  // Only a sound with a place in the world is heard from somewhere.
  if (spatialBlend < 0.5f || clipName.empty()) return;
  if (AudioLayer* layer = world().service<AudioLayer>()) layer->noteStarted(clipName, transform().position(), volume * scale, &gameObject());
}

// Unlike Play, this adds no entry to the heard sounds, because the start may lie in the future.
void AudioSource::PlayScheduled(double dspTime) {
  if (SoundChannel* c = ensure()) {
    apply();
    c->playScheduled(dspTime);
  }
}

void AudioSource::Stop() {
  if (channel_) channel_->stop();
}
void AudioSource::Pause() {
  if (channel_) channel_->pause();
}
void AudioSource::UnPause() {
  if (channel_) channel_->unPause();
}
bool AudioSource::isPlaying() const { return channel_ && channel_->isPlaying(); }
double AudioSource::time() const { return channel_ ? channel_->time() : 0.0; }
void AudioSource::setTime(double seconds) {
  // Creates the channel if needed, so a position set before the first Play has somewhere to be
  // kept.
  if (SoundChannel* c = ensure()) c->setTime(seconds);
}

// Updates the field as well as the channel; otherwise the next apply would bring the old volume
// back.
void AudioSource::setVolume(float v) {
  volume = v;
  if (channel_) channel_->setVolume(v);
}

void AudioSource::PlayOneShot(AssetRef oneShot, float volumeScale) {
  AudioLayer* layer = world().service<AudioLayer>();
  if (layer) playOneShot(layer->clip(oneShot), volumeScale);
}

void AudioSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (SoundChannel* c = ensure()) {
    // Refreshes only the position. On an existing channel, other fields changed since the last
    // apply do not affect this one-shot.
    follow();
    c->playOneShot(oneShot, volumeScale);
    noteStarted(oneShot->name(), volumeScale);
  }
}

}  // namespace engine
