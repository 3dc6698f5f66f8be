#pragma once
// Which gameplay scene a run plays: the snow scene holds campaign levels 5, 7, 9 and 16-25, the
// classic scene the other campaign levels, and the ground-survival scene every survival map.
#include <string>

inline constexpr const char* kGameplayClassic = "GameplayClassic";
inline constexpr const char* kGameplayNewSnow = "GameplayNewSnow";
inline constexpr const char* kGameplayGroundSurvival = "GameplayGroundSurvival";
/// Stored by a gameplay scene that does not hold the mission chosen in the menu, on its way back
/// there; the menu tells the player and deletes it.
inline constexpr const char* kMissionNotReadyKey = "MissionNotReady";

/// storedGameMode is the stored "GameMode" ("Campaign" or "Survival"); level is the campaign
/// level (Globals.currentLevelNumber), not read for survival.
std::string gameplaySceneFor(const std::string& storedGameMode, int level);
