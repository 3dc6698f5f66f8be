/*
 * Picks the scene name from stored mode and level; any mode except exactly "Campaign" means
 * survival.
 */
#include "frontend/GameplayScene.h"

std::string gameplaySceneFor(const std::string& storedGameMode, int level) {
  if (storedGameMode != "Campaign") return kGameplayGroundSurvival;
  const bool snow = level == 5 || level == 7 || level == 9 || (level >= 16 && level <= 25);
  return snow ? kGameplayNewSnow : kGameplayClassic;
}
