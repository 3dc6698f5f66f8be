#pragma once
// The scene's table of enemy values per difficulty level, on the game controller's object: at
// scene start, and when the player changes the difficulty in a level, the row of the chosen level
// is written into every enemy shown at that moment (enemies shown later keep their own values,
// except the ones a spawner brings in: they take the row in force when they are made).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

/// One difficulty level's enemy values.
struct difficulty {
  float enemySoldierHealth = 100;
  float enemySoldierAttackRange = 30;
  float enemySoldierListenRange = 20;
  float enemySoldierDamage = 5;
  float enemyDogHealth = 100;
  float enemyDogAttackRange = 30;
  float enemyDogListenRange = 20;
  int enemyDogDamage = 10;
  float enemyTankHealth = 100;
  float enemyTankAttackRange = 30;
  int enemyTankDamage = 10;

  static void reflect(engine::FieldSetBuilder<difficulty>& b);
};

class DifficultySettings : public engine::Component {
 public:
  /// Indexed by difficulty level.
  std::vector<difficulty> gameDifficulty;

  /// Writes row difficultyLevel into every enemy on an active object (a row that is not in the
  /// table is reported and nothing changes).
  void setDifficulty(int difficultyLevel);
  /// Writes the row last applied by setDifficulty into an enemy just made (nothing before any).
  void applyToSpawned(engine::GameObject& enemy);
  /// The row setDifficulty last applied, -1 before any.
  int appliedRow() const { return applied_; }

  static void reflect(engine::TypeBuilder<DifficultySettings>& t);

 private:
  SceneChecks checks_;
  int applied_ = -1;
};
