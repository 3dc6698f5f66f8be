#pragma once
// A soldier NPC's mind. So far only its kind and its icon on the HUD's radar, which the level's
// hub asks for; sight, hearing, chasing and firing come with the soldier AI work.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "gameplay/Globals.h"

class AI : public engine::Component {
 public:
  EnemyType enemyType = EnemyType::Soldier;
  /// Handler of the message "createIconOnActiveMap": puts this soldier on the first active
  /// mini-map (once; an object with no mini-map in the scene is reported).
  void createIconOnActiveMap();

  static void reflect(engine::TypeBuilder<AI>& t);
};
