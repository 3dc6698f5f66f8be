#pragma once
// The scene's living soldier NPCs, on the object named "NPC Manager". It gives an NPC the
// nearest NPC of another faction as a target, and sends the player's followers where he points.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SpatialGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class AI;

class NPCRegistry : public engine::Component {
 public:
  std::vector<engine::Ref<AI>> Npcs;
  engine::Ref<engine::GameObject> playerObj;

  /// The registry of the scene's "NPC Manager" object, or null.
  static NPCRegistry* find(engine::World& world);

  void onStart() override;

  /// Once per NPC.
  void RegisterNPC(AI& npc);
  void UnregisterNPC(engine::Ref<AI> npc);
  /// Makes the nearest living NPC of a faction other than `faction` within `range` of
  /// `position` the target of `npc`; nothing changes when there is none.
  void FindClosestTarget(glm::vec3 position, float range, engine::Ref<AI> npc, int faction);
  /// Every NPC following the player goes to the point and stands watch there.
  void MoveFolowingNpcs(glm::vec3 position);

  static void reflect(engine::TypeBuilder<NPCRegistry>& t);

 private:
  /// Files every NPC where it stands, once per moment of game time (and again after a change of
  /// the list), so a nearest search looks at the cells round the seeker instead of at everybody.
  void fileNpcs();

  engine::SpatialGrid grid_{8.0f};
  long filedFrame_ = -1;
  double filedTime_ = -1;
  std::size_t filedCount_ = 0;
  bool filed_ = false;
};
