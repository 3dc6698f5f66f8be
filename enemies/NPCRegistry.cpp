/*
 * Keeps the list of NPCs and finds the nearest one of another faction through a spatial grid. The
 * grid stores indices into Npcs, not pointers, so it is valid only for the list it was built from.
 * RegisterNPC and UnregisterNPC therefore clear filed_, and FindClosestTarget calls fileNpcs
 * before it searches.
 */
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
  filed_ = false;
}

void NPCRegistry::UnregisterNPC(engine::Ref<AI> npc) {
  // References whose NPC no longer exists are dropped in the same pass.
  std::erase_if(Npcs, [&](const engine::Ref<AI>& n) { return !n || n == npc; });
  filed_ = false;
}

void NPCRegistry::fileNpcs() {
  const engine::Time& time = world().time();
  // The size is compared as well because Npcs is public and can change without RegisterNPC or
  // UnregisterNPC clearing filed_.
  if (filed_ && filedFrame_ == time.frameCount() && filedTime_ == time.time() && filedCount_ == Npcs.size()) return;
  grid_.clear(grid_.cellSize());
  for (std::size_t i = 0; i < Npcs.size(); ++i)
    if (AI* npc = Npcs[i].get()) grid_.insert(static_cast<std::uint32_t>(i), npc->transform().position());
  filed_ = true;
  filedFrame_ = time.frameCount();
  filedTime_ = time.time();
  filedCount_ = Npcs.size();
}

void NPCRegistry::FindClosestTarget(glm::vec3 position, float range, engine::Ref<AI> npc, int faction) {
  AI* seeker = npc.get();
  if (!seeker) return;
  fileNpcs();
  // The nearest within range; of several as near, the first in the list, as a scan would find.
  AI* closest = nullptr;
  std::uint32_t closestIndex = 0;
  // Doubles as the search limit. The comparison below is strict, so an NPC at exactly range is not
  // taken.
  float best = range;
  // Cells are visited ring by ring, not in list order, hence the index test: of two NPCs at
  // distance 6 with indices 5 and 2, number 2 wins whichever is met first. The search goes on
  // while ringDistance equals best so that such ties are still seen.
  grid_.rings(
      position,
      [&](std::uint32_t i) {
        AI* other = Npcs[i].get();
        if (!other || other == seeker || other->factionNum == faction || !other->isActiveAndEnabled()) return;
        const float d = glm::distance(position, other->transform().position());
        if (d < best || (closest && d == best && i < closestIndex)) {
          best = d;
          closest = other;
          closestIndex = i;
        }
      },
      [&](float ringDistance) { return ringDistance <= best; });
  if (!closest) return;
  // Target and TargetAIComponent must change together: NPCAttack judges whether the target is
  // still there by TargetAIComponent first.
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
