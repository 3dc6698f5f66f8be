#pragma once
// The audio layer in the world: the device (or the silent backend), the game's sounds by name,
// the listener, and the frame step that moves sources with their objects.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

class World;
class AudioListener;
class GameObject;

/// A sound that started somewhere in the world, for whatever reads what the player hears
/// (captions, a direction marker): the clip's name, where it started and when (game time), and
/// the object that made it (empty for a sound played at a point).
struct HeardSound {
  std::uint64_t serial = 0;
  std::string clip;
  Ref<GameObject> source;
  glm::vec3 position{0};
  double time = 0;
  float volume = 1;
};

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

  /// Notes a positioned sound that started (sounds without a place, the music and the UI, are
  /// not heard from anywhere and are left out by their sources).
  void noteStarted(const std::string& clip, const glm::vec3& position, float volume, GameObject* source = nullptr);
  /// The sounds started in the last few seconds, oldest first; each has a rising serial, so a
  /// reader picks up where it left off.
  const std::deque<HeardSound>& heard() const { return heard_; }

 private:
  World& world_;
  AudioSystem system_;
  SoundLibrary sounds_;
  std::deque<HeardSound> heard_;
  std::uint64_t nextSerial_ = 1;
};

/// Adds the layer to the world (as a system and a service) and registers its components.
AudioLayer& installAudio(World& world, const AudioOptions& options);

}  // namespace engine
