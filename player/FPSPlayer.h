#pragma once
// The player's body and health: damage from enemies and hazards, death, healing and bullet time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/Ironsights.h"

class FPSPlayer : public engine::Component {
 public:
  float hitPoints = 100;
  engine::Ref<Ironsights> IronsightsComponent;

  /// Takes damage from an attacker (null for hazards). Melee attacks can be blocked.
  void ApplyDamage(float damage, engine::Ref<engine::GameObject> attacker, bool isMeleeAttack);

  static void reflect(engine::TypeBuilder<FPSPlayer>& t);
};
