#pragma once
// Plays keyframed motions (MotionClip.h) on its own object by name: the first-person weapon's
// "Fire" and "Reload", the camera's "CamJump". A motion is an offset on top of the object's
// rest pose, so code may keep positioning the object; only the offset moves.
//
// Rest pose: the object's local pose when a motion starts from rest. A write to the transform
// from elsewhere while a motion plays becomes the new rest position (or rotation). When nothing plays the player
// does not touch the transform; a "once" motion that ends, stop() and disabling the component
// (or hiding its object) put the object back at rest.
//
// Time: scaled frame time × the play speed, after the frame's updates (onLateUpdate), so a
// time scale of 0 freezes the motion where it is.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/MotionClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {

class MotionPlayer : public Component {
 public:
  /// The motions it can play ("motion:<file>" each), read when set; played by their names.
  const std::vector<AssetRef>& clips() const { return clipRefs_; }
  void setClips(const std::vector<AssetRef>& clips);
  /// A motion made in code; replaces a motion of the same name.
  void addClip(std::shared_ptr<const MotionClip> clip);
  bool hasClip(const std::string& name) const { return find(name) != nullptr; }
  /// Seconds the named motion lasts at speed 1; 0 for an unknown name.
  float clipLength(const std::string& name) const;

  /// Starts the motion from its beginning at a speed (below 0 reads as 0), with the motion's own
  /// wrap mode. An unknown name is logged once and does nothing.
  void play(const std::string& name, float speed = 1);
  /// Starts the motion at speed 1, blending from wherever the object is now over `seconds`.
  void crossFade(const std::string& name, float seconds);
  /// Ends the motion and puts the object back at rest now.
  void stop();

  /// The motion played last (it stays the current one after it ends); empty before any.
  std::string currentClip() const;
  /// Through the current motion: a loop wraps in 0..1, once and clamp hold 1 from the end.
  /// Reads 1 before anything has played, so "has passed 0.65" holds for an idle player.
  float normalizedTime() const;
  /// Whether the named motion (any motion for an empty name) is playing; a "once" motion stops
  /// at its end, a "clamp" one plays on, holding its last key.
  bool isPlaying(const std::string& name = {}) const;
  float speed() const { return speed_; }
  void setSpeed(float speed);
  /// The wrap mode of the current playback (play() takes the motion's own).
  MotionWrap wrapMode() const { return wrap_; }
  void setWrapMode(MotionWrap wrap) { wrap_ = wrap; }

  /// A motion started as soon as the object starts (a looping idle, a backdrop's drift); empty:
  /// none.
  std::string playOnStart;

  void onStart() override;
  void onLateUpdate() override;
  void onDisable() override;

  static void reflect(TypeBuilder<MotionPlayer>& t) {
    t.property("clips", &MotionPlayer::clips, &MotionPlayer::setClips)
        .field("playOnStart", &MotionPlayer::playOnStart)
        .property("speed", &MotionPlayer::speed, &MotionPlayer::setSpeed)
        .property("wrapMode", &MotionPlayer::wrapMode, &MotionPlayer::setWrapMode)
        .method("play", &MotionPlayer::play)
        .method("crossFade", &MotionPlayer::crossFade)
        .method("stop", &MotionPlayer::stop)
        .method("currentClip", &MotionPlayer::currentClip)
        .method("normalizedTime", &MotionPlayer::normalizedTime)
        .method("isPlaying", &MotionPlayer::isPlaying);
  }

 private:
  const MotionClip* find(const std::string& name) const;
  std::shared_ptr<const MotionClip> findShared(const std::string& name) const;
  MotionOffset sampleNow() const;
  void apply(const MotionOffset& offset);
  void returnToRest();

  std::vector<AssetRef> clipRefs_;
  std::vector<std::shared_ptr<const MotionClip>> clips_;
  std::set<std::string> reported_;

  std::shared_ptr<const MotionClip> current_;
  float time_ = 0;  // seconds into the current motion
  float speed_ = 1;
  MotionWrap wrap_ = MotionWrap::Once;
  bool playing_ = false;

  MotionOffset fadeFrom_;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;

  // What was written last, and the rest pose under it.
  MotionOffset shown_;
  bool offsetShown_ = false;
  glm::vec3 restPosition_{0};
  glm::quat restRotation_{1, 0, 0, 0};
  glm::vec3 writtenPosition_{0};
  glm::quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace engine
