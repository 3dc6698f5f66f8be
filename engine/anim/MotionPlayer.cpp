/*
 * Plays one motion at a time by adding its sampled offset to the object's rest pose. play() and
 * crossFade() set up the playback state without touching the transform; the next onLateUpdate()
 * advances the time, samples the clip, blends in a running fade and hands the result to apply().
 * apply() records the rest pose and what it wrote, and returnToRest() uses both to take the offset
 * away again. offsetShown_ ties them together: while it is true, the stored rest and written poses
 * describe the object.
 */
#include "engine/anim/MotionPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A negative, infinite or NaN speed becomes 0, which holds the motion where it is instead of
// spoiling time_.
float playRate(float speed) { return std::isfinite(speed) && speed > 0 ? speed : 0.0f; }
}  // namespace

// Replaces the whole list, including motions added with addClip(). A motion now playing goes on,
// since current_ shares ownership of its clip. clipRefs_ keeps the references as given, even those
// that fail to load.
void MotionPlayer::setClips(const std::vector<AssetRef>& clips) {
  clipRefs_ = clips;
  clips_.clear();
  AnimationLibrary* library = clips.empty() ? nullptr : AnimationLibrary::of(world());
  if (!library) return;
  for (const AssetRef& ref : clips) {
    if (ref.kind != "motion") {
      logError("MotionPlayer on \"" + gameObject().name() + "\": \"" + ref.text() + "\" is not a motion");
      continue;
    }
    // A missing or broken file is logged by the library; the others still play.
    if (auto clip = library->motion(ref.name)) addClip(std::move(clip));
  }
}

void MotionPlayer::addClip(std::shared_ptr<const MotionClip> clip) {
  if (!clip) return;
  // The negated comparison refuses a NaN length too. normalizedTime() and the loop's fmod divide
  // by the length, so it must be above 0.
  if (clip->keys.empty() || !(clip->length > 0)) {
    logError("MotionPlayer on \"" + gameObject().name() + "\": motion \"" + clip->name + "\" has no keys or no length");
    return;
  }
  // A replacement takes the old motion's slot, so names stay unique; a playback under way keeps
  // the clip it started with.
  for (auto& c : clips_)
    if (c->name == clip->name) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

std::shared_ptr<const MotionClip> MotionPlayer::findShared(const std::string& name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

const MotionClip* MotionPlayer::find(const std::string& name) const { return findShared(name).get(); }

float MotionPlayer::clipLength(const std::string& name) const {
  const MotionClip* clip = find(name);
  return clip ? clip->length : 0.0f;
}

void MotionPlayer::play(const std::string& name, float speed) {
  auto clip = findShared(name);
  if (!clip) {
    if (reported_.insert(name).second)
      logWarning("MotionPlayer on \"" + gameObject().name() + "\": no motion \"" + name + "\"; not played");
    return;
  }
  current_ = std::move(clip);
  time_ = 0;
  speed_ = playRate(speed);
  wrap_ = current_->wrap;
  playing_ = true;
  // Drops a fade left from an earlier crossFade(); crossFade() sets its own after this call.
  fadeDuration_ = 0;
}

void MotionPlayer::crossFade(const std::string& name, float seconds) {
  // shown_ keeps its last value after stop(), so offsetShown_ decides whether the blend starts
  // there or at rest.
  const MotionOffset from = offsetShown_ ? shown_ : MotionOffset{};
  play(name, 1);
  // For an unknown name play() has left the previous motion running, and no fade may be laid over
  // it. With zero, negative or non-finite seconds the new motion has started and shows without a
  // blend.
  if (!find(name) || !(seconds > 0) || !std::isfinite(seconds)) return;
  fadeFrom_ = from;
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
}

void MotionPlayer::stop() {
  playing_ = false;
  fadeDuration_ = 0;
  returnToRest();
}

void MotionPlayer::setSpeed(float speed) { speed_ = playRate(speed); }

std::string MotionPlayer::currentClip() const { return current_ ? current_->name : std::string(); }

float MotionPlayer::normalizedTime() const {
  if (!current_) return 1;
  const float t = time_ / current_->length;
  // A clamped playback lets time_ run past the length, hence the cap at 1.
  return wrap_ == MotionWrap::Loop ? t - std::floor(t) : std::min(t, 1.0f);
}

bool MotionPlayer::isPlaying(const std::string& name) const {
  return playing_ && (name.empty() || current_->name == name);
}

MotionOffset MotionPlayer::sampleNow() const {
  if (!playing_) return {};
  if (wrap_ == MotionWrap::Loop) return current_->sample(std::fmod(time_, current_->length));
  return current_->sample(time_);
}

void MotionPlayer::onStart() {
  if (!playOnStart.empty()) play(playOnStart);
}

void MotionPlayer::onLateUpdate() {
  const bool fading = fadeDuration_ > 0;
  if (!playing_ && !fading && !offsetShown_) return;
  const float dt = world().time().deltaTime();
  if (playing_) {
    time_ += dt * speed_;
    // With a length of 0.25, a time of 0.24 and a step of 0.02, the sum 0.26 is cut to 0.25 and
    // playing_ drops. sampleNow() then gives a zero offset, so the apply() below writes the rest
    // pose in this same frame, unless a fade is still blending toward it.
    if (wrap_ == MotionWrap::Once && time_ >= current_->length) {
      time_ = current_->length;
      playing_ = false;
    }
    // A loop keeps its time within one cycle so precision does not wear away over a long run.
    if (wrap_ == MotionWrap::Loop && time_ >= current_->length) time_ = std::fmod(time_, current_->length);
  }
  MotionOffset offset = sampleNow();
  if (fading) {
    fadeElapsed_ += dt;
    // The target keeps moving while the start stays fixed: 0.05 s into a 0.2 s fade the weight is
    // 0.25.
    offset = mix(fadeFrom_, offset, std::min(fadeElapsed_ / fadeDuration_, 1.0f));
    if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = 0;
  }
  apply(offset);
  // Turns false in the frame that wrote the rest pose, so later frames return early and the next
  // motion picks up its rest pose afresh.
  offsetShown_ = playing_ || fadeDuration_ > 0;
}

void MotionPlayer::apply(const MotionOffset& offset) {
  Transform& t = transform();
  // What differs from the last write was placed by someone else and is the rest pose now;
  // position and rotation are told apart, so moving the object keeps the motion's turn.
  if (!offsetShown_ || t.localPosition() != writtenPosition_) restPosition_ = t.localPosition();
  if (!offsetShown_ || t.localRotation() != writtenRotation_) restRotation_ = t.localRotation();
  t.setLocalPosition(restPosition_ + restRotation_ * offset.position);
  t.setLocalRotation(restRotation_ * offset.rotation);
  shown_ = offset;
  // Read back rather than copied from the values passed in, so the exact comparisons above hold
  // even if the transform stores them slightly differently.
  writtenPosition_ = t.localPosition();
  writtenRotation_ = t.localRotation();
}

void MotionPlayer::returnToRest() {
  if (!offsetShown_) return;
  offsetShown_ = false;
  Transform& t = transform();
  // Someone else placed the object since the last write: their pose stands.
  if (t.localPosition() == writtenPosition_) t.setLocalPosition(restPosition_);
  if (t.localRotation() == writtenRotation_) t.setLocalRotation(restRotation_);
}

void MotionPlayer::onDisable() { stop(); }

}  // namespace engine
