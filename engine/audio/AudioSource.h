#pragma once
// The audio source component: a sound channel that follows its object.
#include <memory>

#include "engine/audio/SoundChannel.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {

class AudioSource : public Component {
 public:
  AssetRef clip;
  float volume = 1, pitch = 1, spatialBlend = 0, minDistance = 1, maxDistance = 500, dopplerLevel = 0;
  bool loop = false, playOnAwake = true, bypassEffects = false, ignoreListenerPause = false;
  AudioRolloff rolloffMode = AudioRolloff::Logarithmic;

  AudioSource() = default;
  /// A source added in code that must not start on its own the moment it is added.
  explicit AudioSource(bool playsOnAwake) : playOnAwake(playsOnAwake) {}

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void Play();
  void PlayScheduled(double dspTime);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  double time() const;
  void setTime(double seconds);
  void PlayOneShot(AssetRef clip, float volumeScale);
  /// A one-shot of a clip chosen by code (a random death sound).
  void playOneShot(const ClipPtr& clip, float volumeScale = 1);
  /// Writes the settings above to the channel; call after changing them in code.
  void apply();
  void setVolume(float v);
  SoundChannel* channel() { return channel_.get(); }
  /// Moves the channel to the object (the audio layer calls it every frame).
  void follow();

  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  SoundChannel* ensure();
  void noteStarted(const std::string& clipName, float scale);
  std::unique_ptr<SoundChannel> channel_;
};

/// Marks where the player hears from (one per scene, on the camera).
class AudioListener : public Component {
 public:
  static void reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
