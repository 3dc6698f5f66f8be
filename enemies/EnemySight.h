#pragma once
// Tells a scripted enemy on its object that it saw the player: when he comes within sight with
// nothing in between, when his unsilenced shot is heard, when the enemy is hit, or when its level
// wakes. Enemies of either family wait, idle, until then.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class SimpleEnemy;

class EnemySight : public engine::Component {
 public:
  /// How far it sees the player when nothing stands between them.
  float sightRange = 18;
  /// How far it hears his unsilenced shots.
  float hearingRange = 15;
  /// Wakes with its level (the level's activation volume, or a hit on any of its enemies).
  bool wakeWithLevel = true;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<EnemySight>& t);

 private:
  bool seesPlayer(const engine::GameObject& player) const;
  int startHP_ = 0;
};
