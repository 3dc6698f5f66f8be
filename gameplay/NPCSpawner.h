#pragma once
// A point in a level that brings soldiers in over time: while it is not paused and has room, it
// makes one from its template every spawnDelay seconds, sends it to the player or along its
// patrol route, and hears of each one's death. A wave sequencer may drive it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class AI;
class WaveManager;

class NPCSpawner : public engine::Component {
 public:
  /// The sequencer that drives this spawner, or none.
  engine::Ref<::WaveManager> WaveManager;
  /// "template:..." of the NPC to make.
  engine::AssetRef NPCPrefab;
  float spawnDelay = 30;
  /// Game time of the last spawn; far in the past, so the first spawn comes on the first frame.
  double spawnTime = -1024;
  engine::Ref<engine::GameObject> NPCInstance;
  /// The living NPCs made here.
  std::vector<engine::Ref<AI>> Npcs;
  /// The route given to the NPCs (its children, in order) and its first point, counted from 1.
  engine::Ref<engine::GameObject> waypointGroup;
  int firstWaypoint = 1;
  /// Ignore NpcsToSpawn.
  bool unlimitedSpawning = true;
  /// The NPCs go for the player instead of patrolling.
  bool huntPlayer = false;
  int maxActiveNpcs = 3;
  int NpcsToSpawn = 5;
  int spawnedNpcAmt = 0;
  bool pauseSpawning = false;

  void onUpdate() override;
  /// One of this spawner's NPCs died.
  void UnregisterSpawnedNPC(engine::Ref<AI> NpcAI);

  static void reflect(engine::TypeBuilder<NPCSpawner>& t);

 private:
  int livingNpcs();
  void spawn();
  SceneChecks checks_;
};
