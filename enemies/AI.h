#pragma once
// A soldier NPC's mind. So far only its kind and the map-icon request that the level's hub
// sends; sight, hearing, chasing and firing come with the soldier AI work.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "gameplay/Globals.h"

class AI : public engine::Component {
 public:
  EnemyType enemyType = EnemyType::Soldier;
  /// The map icon was asked for (the mini-map that draws it is not built yet).
  bool iconRequested = false;

  /// Handler of the message "createIconOnActiveMap".
  void createIconOnActiveMap();

  static void reflect(engine::TypeBuilder<AI>& t);
};
