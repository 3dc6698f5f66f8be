#pragma once
// Marks an enemy for the player's crosshair: any collider under the marked object is one of its
// hit boxes. Friends that share an enemy's template clear `hostile`. A marked enemy stops
// counting once it is down, which each kind reports in its own way: a component on the marked
// object (or on the struck collider's object) with `isDead` set or no `hitPoints` left.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

class HostileTarget : public engine::Component {
 public:
  bool hostile = true;

  static void reflect(engine::TypeBuilder<HostileTarget>& t) { t.field("hostile", &HostileTarget::hostile); }
};

/// Whether the collider's object is a hit box of a living enemy.
bool isLivingEnemyHitBox(const engine::GameObject& collider);
