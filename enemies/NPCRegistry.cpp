#include "enemies/NPCRegistry.h"

#include <algorithm>
#include <limits>

#include "enemies/AI.h"
#include "enemies/PlayerLink.h"
#include "engine/core/World.h"
#include "player/FPSPlayer.h"

NPCRegistry* NPCRegistry::find(engine::World& world) {
  engine::GameObject* manager = world.find("NPC Manager");
  return manager ? manager->getComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::onStart() {
  if (!playerObj)
    if (FPSPlayer* player = player_link::find(world())) playerObj = &player->gameObject();
}

void NPCRegistry::RegisterNPC(AI& npc) {
  for (const auto& n : Npcs)
    if (n.get() == &npc) return;
  Npcs.emplace_back(&npc);
}

void NPCRegistry::UnregisterNPC(engine::Ref<AI> npc) {
  std::erase_if(Npcs, [&](const engine::Ref<AI>& n) { return !n || n == npc; });
}

void NPCRegistry::FindClosestTarget(glm::vec3 position, float range, engine::Ref<AI> npc, int faction) {
  AI* seeker = npc.get();
  if (!seeker) return;
  AI* closest = nullptr;
  float best = range;
  for (const auto& ref : Npcs) {
    AI* other = ref.get();
    if (!other || other == seeker || other->factionNum == faction || !other->isActiveAndEnabled()) continue;
    const float d = glm::distance(position, other->transform().position());
    if (d < best) {
      best = d;
      closest = other;
    }
  }
  if (!closest) return;
  seeker->target = &closest->gameObject();
  seeker->TargetAIComponent = closest;
  seeker->targetEyeHeight = closest->eyeHeight;
}

void NPCRegistry::MoveFolowingNpcs(glm::vec3 position) {
  for (const auto& ref : Npcs)
    if (AI* npc = ref.get(); npc && npc->followPlayer && npc->isActiveAndEnabled()) npc->GoToPosition(position, true);
}

void NPCRegistry::reflect(engine::TypeBuilder<NPCRegistry>& t) {
  t.field("Npcs", &NPCRegistry::Npcs)
      .field("playerObj", &NPCRegistry::playerObj)
      .method("UnregisterNPC", &NPCRegistry::UnregisterNPC)
      .method("FindClosestTarget", &NPCRegistry::FindClosestTarget)
      .method("MoveFolowingNpcs", &NPCRegistry::MoveFolowingNpcs);
}
