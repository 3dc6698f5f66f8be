#pragma once
// The audio layer in the world: the device (or the silent backend), the game's sounds by name,
// the listener, and the frame step that moves sources with their objects.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

class World;
class AudioListener;

class AudioLayer : public System {
 public:
  AudioLayer(World& world, const AudioOptions& options);
  AudioSystem& system() { return system_; }
  SoundLibrary& sounds() { return sounds_; }
  /// A clip by asset ("sound:rifle_shot"); null (logged once) when there is none.
  ClipPtr clip(const AssetRef& ref);
  /// 0..1 for everything that plays.
  void setMasterVolume(float volume) { system_.setMasterVolume(volume); }
  float masterVolume() const { return system_.masterVolume(); }
  void playClipAtPoint(const AssetRef& clip, const glm::vec3& position, float volume = 1.f);

  void lateFrame() override;

 private:
  World& world_;
  AudioSystem system_;
  SoundLibrary sounds_;
};

/// Adds the layer to the world (as a system and a service) and registers its components.
AudioLayer& installAudio(World& world, const AudioOptions& options);

}  // namespace engine
