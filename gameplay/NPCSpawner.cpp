/*
 * Spawns NPCs from a template on a timer and keeps the list of those still alive. Each frame
 * onUpdate goes through its gates and, when all are open, calls spawn, which builds the NPC, sets
 * it up and sends it off. A death comes back through UnregisterSpawnedNPC, which frees the place
 * in Npcs and adds the kill to the wave sequencer's count. Npcs limits how many live at once,
 * spawnedNpcAmt how many are made in all.
 */
#include "gameplay/NPCSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "enemies/AI.h"
#include "gameplay/DifficultySettings.h"
#include "gameplay/WaveManager.h"
#include "player/FPSPlayer.h"

int NPCSpawner::livingNpcs() {
  // An NPC removed without dying (its object destroyed) leaves no place taken.
  std::erase_if(Npcs, [](const engine::Ref<AI>& n) { return !n; });
  // The cast is exact only because the dead references were erased just before.
  return static_cast<int>(Npcs.size());
}

void NPCSpawner::onUpdate() {
  if (pauseSpawning) return;
  if (livingNpcs() >= maxActiveNpcs) return;
  // spawnedNpcAmt never goes down on a death, so with NpcsToSpawn at 5 the spawner stops after
  // five NPCs, however many still live.
  if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return;
  // With the defaults the first test is time > -1024 + 30, true from the start; later ones wait
  // out spawnDelay.
  if (!(world().time().time() > spawnTime + spawnDelay)) return;
  if (NPCPrefab.empty()) return;
  spawn();
}

void NPCSpawner::spawn() {
  engine::GameObject* npc = world().instantiate(NPCPrefab.name, transform().position(), transform().rotation());
  AI* ai = npc ? npc->getComponent<AI>() : nullptr;
  // A template that cannot be built, or one without a mind, would be tried again every frame.
  spawnTime = world().time().time();
  if (!ai) {
    checks_.report(*this, npc ? "NPCPrefab \"" + NPCPrefab.name + "\" carries no AI"
                              : "NPCPrefab \"" + NPCPrefab.name + "\" cannot be built",
                   "spawning (tried again after spawnDelay)");
    // The object exists but cannot be used as an NPC, so it is removed rather than left standing
    // in the level.
    if (npc) world().destroy(*npc);
    return;
  }
  NPCInstance = npc;
  Npcs.emplace_back(ai);
  // Made after the scene's difficulty row was applied, it takes the row as the level's own did.
  if (DifficultySettings* difficulty = world().findObjectOfType<DifficultySettings>()) difficulty->applyToSpawned(*npc);
  ai->attackRangeAmt = ai->attackRange;

  // The AI's fields are filled in before SpawnNPC is called, so that it finds them set.
  ai->NPCSpawnerComponent = this;
  if (huntPlayer) ai->huntPlayer = true;
  ai->spawned = true;
  ai->waypointGroup = waypointGroup;
  ai->firstWaypoint = firstWaypoint;
  ai->walkOnPatrol = false;
  ai->standWatch = false;
  ai->SpawnNPC();
  // On the radar like the level's own soldiers (their dots come up when the mission starts).
  ai->createIconOnActiveMap();

  if (huntPlayer) {
    if (FPSPlayer* player = world().findObjectOfType<FPSPlayer>())
      ai->GoToPosition(player->transform().position(), true);
  } else if (engine::GameObject* route = waypointGroup.get()) {
    const auto points = route->children();
    // firstWaypoint counts from 1: with four points, 1 gives index 0 and 4 gives index 3, while 0
    // or 5 is reported and the NPC gets no destination.
    const int index = firstWaypoint - 1;
    if (index >= 0 && index < static_cast<int>(points.size()))
      ai->GoToPosition(points[static_cast<std::size_t>(index)]->transform().position(), true);
    else
      checks_.report(*this, "waypointGroup has no point " + std::to_string(firstWaypoint) + " (it has " +
                                std::to_string(points.size()) + ")", "sending a spawned NPC on its way");
  }
  // Reached only with a working AI, so failed attempts do not use up NpcsToSpawn.
  ++spawnedNpcAmt;
}

void NPCSpawner::UnregisterSpawnedNPC(engine::Ref<AI> NpcAI) {
  std::erase_if(Npcs, [&](const engine::Ref<AI>& n) { return !n || n == NpcAI; });
  ::WaveManager* waves = WaveManager.get();
  if (!waves || !waves->enabled()) return;
  ++waves->killedNpcs;
  // The limit is the sequencer's own NpcsToSpawn, not this spawner's field of the same name.
  if (waves->killedNpcs >= waves->NpcsToSpawn) waves->startNextWave();
}

void NPCSpawner::reflect(engine::TypeBuilder<NPCSpawner>& t) {
  t.field("WaveManager", &NPCSpawner::WaveManager)
      .field("NPCPrefab", &NPCSpawner::NPCPrefab)
      .field("spawnDelay", &NPCSpawner::spawnDelay)
      .field("spawnTime", &NPCSpawner::spawnTime)
      .field("NPCInstance", &NPCSpawner::NPCInstance)
      .field("Npcs", &NPCSpawner::Npcs)
      .field("waypointGroup", &NPCSpawner::waypointGroup)
      .field("firstWaypoint", &NPCSpawner::firstWaypoint)
      .field("unlimitedSpawning", &NPCSpawner::unlimitedSpawning)
      .field("huntPlayer", &NPCSpawner::huntPlayer)
      .field("maxActiveNpcs", &NPCSpawner::maxActiveNpcs)
      .field("NpcsToSpawn", &NPCSpawner::NpcsToSpawn)
      .field("spawnedNpcAmt", &NPCSpawner::spawnedNpcAmt)
      .field("pauseSpawning", &NPCSpawner::pauseSpawning)
      .method("UnregisterSpawnedNPC", &NPCSpawner::UnregisterSpawnedNPC);
}
