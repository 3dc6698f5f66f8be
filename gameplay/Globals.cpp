/*
 * Puts the shared run state back to its starting values and makes it reachable by name. Both
 * functions name the fields of Globals one by one, so a new field needs a line in each.
 */
#include "gameplay/Globals.h"

// These values repeat the initialisers in the header; a change there has to be made here too, or a
// second run in the same process starts differently from the first.
void Globals::resetForNewRun() {
  currentLevelNumber = 1;
  isFlashSelected = false;
  levelsFailedOnTrot = 0;
  canShoot = false;
  RewardedLoop = 0;
  gameMode = GameMode::Campaign_Solo;
  selectedGunType = SelectedGunType::Assault;
}

void registerGlobals(engine::Registry& r) {
  r.enumeration<GameMode>("GameMode", {{"Campaign_Solo", GameMode::Campaign_Solo},
                                       {"Campaign_Team", GameMode::Campaign_Team},
                                       {"Survival_Ziyou", GameMode::Survival_Ziyou},
                                       {"Survival_Turrim", GameMode::Survival_Turrim},
                                       {"Survival_Bellum", GameMode::Survival_Bellum}});
  r.enumeration<SelectedGunType>("SelectedGunType",
                                 {{"Assault", SelectedGunType::Assault}, {"Sniper", SelectedGunType::Sniper}});
  r.enumeration<EnemyType>("EnemyType", {{"Soldier", EnemyType::Soldier}, {"Dog", EnemyType::Dog}});

  r.staticField("Globals.currentLevelNumber", &Globals::currentLevelNumber);
  r.staticField("Globals.isFlashSelected", &Globals::isFlashSelected);
  r.staticField("Globals.levelsFailedOnTrot", &Globals::levelsFailedOnTrot);
  r.staticField("Globals.canShoot", &Globals::canShoot);
  r.staticField("Globals.RewardedLoop", &Globals::RewardedLoop);
  r.staticField("Globals.gameMode", &Globals::gameMode);
  r.staticField("Globals.selectedGunType", &Globals::selectedGunType);
}
