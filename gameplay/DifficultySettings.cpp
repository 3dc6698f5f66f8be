/*
 * Turns one row of a per-level table into live enemy values. setDifficulty checks the level,
 * remembers it in applied_ and gathers the components from the whole world, while applyToSpawned
 * repeats the remembered row for the components under one object. Both end in applyRow, so a
 * spawned enemy gets the same numbers as those already there, and applyToSpawned has nothing to
 * write until setDifficulty has accepted a row.
 */
#include "gameplay/DifficultySettings.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "enemies/NPCAttack.h"
#include "enemies/TankAIController.h"
#include "player/ExplosiveObject.h"

void difficulty::reflect(engine::FieldSetBuilder<difficulty>& b) {
  b.field("enemySoldierHealth", &difficulty::enemySoldierHealth)
      .field("enemySoldierAttackRange", &difficulty::enemySoldierAttackRange)
      .field("enemySoldierListenRange", &difficulty::enemySoldierListenRange)
      .field("enemySoldierDamage", &difficulty::enemySoldierDamage)
      .field("enemyDogHealth", &difficulty::enemyDogHealth)
      .field("enemyDogAttackRange", &difficulty::enemyDogAttackRange)
      .field("enemyDogListenRange", &difficulty::enemyDogListenRange)
      .field("enemyDogDamage", &difficulty::enemyDogDamage)
      .field("enemyTankHealth", &difficulty::enemyTankHealth)
      .field("enemyTankAttackRange", &difficulty::enemyTankAttackRange)
      .field("enemyTankDamage", &difficulty::enemyTankDamage);
}

namespace {

// Writes a row into the given enemies' components; every way a row reaches an enemy goes here.
void applyRow(const difficulty& row, const std::vector<AI*>& minds, const std::vector<CharacterDamage*>& bodies,
              const std::vector<NPCAttack*>& guns, const std::vector<TankAIController*>& tanks,
              const std::vector<ExplosiveObject*>& explosives) {
  // An enemy that is neither Soldier nor Dog falls through both tests and keeps the ranges it had;
  // the health and damage loops below treat other kinds the same way.
  for (AI* ai : minds) {
    if (ai->enemyType == EnemyType::Soldier) {
      ai->attackRange = row.enemySoldierAttackRange;
      ai->listenRange = row.enemySoldierListenRange;
    } else if (ai->enemyType == EnemyType::Dog) {
      ai->attackRange = row.enemyDogAttackRange;
      ai->listenRange = row.enemyDogListenRange;
    }
  }
  // The starting health moves with the health, so the thresholds measured against it (an NPC
  // turning on its attacker when badly hurt) keep their meaning after a change.
  const auto setHealth = [](auto& body, float health) {
    // Both fields take the full value, so a change in mid-level also refills: an enemy at 40 of
    // 100 under a row of 150 ends at 150 of 150.
    body.hitPoints = health;
    body.initialHitPoints = health;
  };
  for (CharacterDamage* body : bodies) {
    if (body->enemyType == EnemyType::Soldier) setHealth(*body, row.enemySoldierHealth);
    else if (body->enemyType == EnemyType::Dog) setHealth(*body, row.enemyDogHealth);
  }
  for (NPCAttack* attack : guns) {
    if (attack->enemyType == EnemyType::Soldier) attack->damage = row.enemySoldierDamage;
    else if (attack->enemyType == EnemyType::Dog) attack->damage = static_cast<float>(row.enemyDogDamage);
  }
  // bulletDamage is a static member, so this one write serves all tanks at once and happens even
  // when the tanks list is empty, as it may be for a single spawned enemy.
  TankAIController::bulletDamage = row.enemyTankDamage;
  for (TankAIController* tank : tanks) tank->attackRange = row.enemyTankAttackRange;
  for (ExplosiveObject* explosive : explosives) setHealth(*explosive, row.enemyTankHealth);
}

}  // namespace

void DifficultySettings::setDifficulty(int difficultyLevel) {
  // With three rows the accepted levels are 0 to 2. A refused level returns before applied_ is
  // written, so enemies spawned later still take the row that was in force.
  if (difficultyLevel < 0 || difficultyLevel >= static_cast<int>(gameDifficulty.size())) {
    checks_.report(*this, "gameDifficulty has no row " + std::to_string(difficultyLevel) + " (it has " +
                              std::to_string(gameDifficulty.size()) + ")",
                   "setDifficulty (the enemies keep their values)");
    return;
  }
  applied_ = difficultyLevel;
  engine::World& w = world();
  applyRow(gameDifficulty[static_cast<std::size_t>(difficultyLevel)], w.findObjectsOfType<AI>(),
           w.findObjectsOfType<CharacterDamage>(), w.findObjectsOfType<NPCAttack>(), w.findObjectsOfType<TankAIController>(),
           w.findObjectsOfType<ExplosiveObject>());
}

void DifficultySettings::applyToSpawned(engine::GameObject& enemy) {
  // The first test catches the -1 that applied_ starts with. The upper bound is tested again
  // because gameDifficulty is a public vector and may be shorter now than when the row was
  // accepted.
  if (applied_ < 0 || applied_ >= static_cast<int>(gameDifficulty.size())) return;
  applyRow(gameDifficulty[static_cast<std::size_t>(applied_)], enemy.getComponentsInChildren<AI>(),
           enemy.getComponentsInChildren<CharacterDamage>(), enemy.getComponentsInChildren<NPCAttack>(),
           enemy.getComponentsInChildren<TankAIController>(),
           enemy.getComponentsInChildren<ExplosiveObject>());
}

void DifficultySettings::reflect(engine::TypeBuilder<DifficultySettings>& t) {
  t.field("gameDifficulty", &DifficultySettings::gameDifficulty).method("setDifficulty", &DifficultySettings::setDifficulty);
}
