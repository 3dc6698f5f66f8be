/*
 * Builds a level's analytics name from the scene kind, the mode and the level number.
 */
#include "gameplay/LevelEventName.h"

std::optional<std::string> levelEventName(bool survivalScene, GameMode mode, int levelNumber) {
  if (survivalScene) {
    switch (mode) {
      case GameMode::Survival_Ziyou: return "Survival_Ziyou";
      case GameMode::Survival_Turrim: return "Survival_Turrim";
      case GameMode::Survival_Bellum: return "Survival_Bellum";
      default: return std::nullopt;
    }
  }
  // Outside survival scenes, every mode but Campaign_Solo takes the team name, survival modes
  // included.
  std::string name = mode == GameMode::Campaign_Solo ? "Campaign_Solo_Level_" : "Campaign_Team_Level_";
  if (levelNumber <= 9) name += "0";
  return name + std::to_string(levelNumber);
}
