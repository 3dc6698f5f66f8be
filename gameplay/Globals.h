#pragma once
// The state of one run of the application that every scene shares: the mode and level being
// played, the gun kind, and the failure and continue counters. It takes its initial values once
// per run and carries over every scene load; the store keeps what must outlive the run.
#include "engine/reflect/Registry.h"

enum class GameMode { Campaign_Solo = 0, Campaign_Team = 1, Survival_Ziyou = 2, Survival_Turrim = 3, Survival_Bellum = 4 };
enum class SelectedGunType { Assault = 0, Sniper = 1 };
/// The enemy kind that the enemies' components carry and the difficulty table is keyed by.
enum class EnemyType { Soldier = 0, Dog = 1 };

struct Globals {
  /// The campaign level to play, 1..25.
  static inline int currentLevelNumber = 1;
  /// The thing in the player's hand is a flashbang, not a grenade.
  static inline bool isFlashSelected = false;
  /// Failures in a row; back to 0 when it reaches 4.
  static inline int levelsFailedOnTrot = 0;
  /// Automatic-fire permission.
  static inline bool canShoot = false;
  /// Continues offered after a game over in this run; never reset.
  static inline int RewardedLoop = 0;
  static inline GameMode gameMode = GameMode::Campaign_Solo;
  static inline SelectedGunType selectedGunType = SelectedGunType::Assault;

  /// Back to the values a new run starts with (tests, which run many "runs" in one process).
  static void resetForNewRun();
};

/// The enumerations above by name, and Globals' fields as statics "Globals.<field>".
void registerGlobals(engine::Registry& registry);
