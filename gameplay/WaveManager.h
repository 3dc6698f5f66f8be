#pragma once
// The survival wave sequencer: it runs the rows of `waves` in order through its spawners, with a
// warm-up countdown before each wave, and starts the next warm-up when every NPC of the wave is
// dead; after the last row it begins again at wave 1. The player's wave and warm-up displays show
// where it stands.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "gameplay/MultiDimensionalInt.h"
#include "gameplay/SceneChecks.h"

class FPSPlayer;
class NPCSpawner;
class WaveText;
class WarmupText;

class WaveManager : public engine::Component {
 public:
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  /// The spawners it drives; spawner i takes entry i of each row.
  std::vector<engine::Ref<NPCSpawner>> NpcSpawners;
  std::vector<MultiDimensionalInt> waves;
  float warmupTime = 30;
  /// When the last wave ended; the warm-up counts down from 3 s after it.
  double startTime = -512;
  float countDown = 0;
  /// NPCs of the current wave, and how many of them are dead.
  int NpcsToSpawn = 0;
  int killedNpcs = 0;
  /// 0 before the first wave.
  int waveNumber = 0;
  engine::AssetRef waveStartFx, waveEndFx;
  /// Its own 2D source, added at start (on a child of its own).
  engine::Ref<engine::AudioSource> asource;
  bool fxPlayed = false, fxPlayed2 = false, lastWave = false;
  engine::Ref<::WaveText> WaveText, WaveTextShadow;
  engine::Ref<::WarmupText> WarmupText, WarmupTextShadow;
  /// The warm-up texts' own colours, and where they stand when not fading.
  engine::Color warmupColor{1, 1, 1, 1}, warmupShadowColor{0, 0, 0, 1};
  glm::vec3 warmupStartPos{0}, warmupShadowStartPos{0};
  glm::vec3 warmupPos{0}, warmupShadowPos{0};

  void onStart() override;
  void onFixedUpdate() override;

  /// Ends the running warm-up, if any, and starts the next one.
  void startNextWave();
  engine::Routine StartWave();
  engine::Routine FadeWarmup();

  static void reflect(engine::TypeBuilder<WaveManager>& t);

 private:
  void takeDisplays();
  void showWave();
  void showCountDown();
  void setWarmupFlags(bool* begins, bool* complete);
  void setWarmupAlpha(float alpha);
  void setWarmupPositions(glm::vec3 main, glm::vec3 shadow);
  void armSpawners();
  void playOnce(const engine::AssetRef& clip);

  engine::RoutineHandle wave_, fade_;
  bool reportedNoStartFx_ = false;
  SceneChecks checks_;
};
