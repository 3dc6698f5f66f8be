#pragma once
// The name a level goes by in its analytics events: "Campaign_Solo_Level_07",
// "Campaign_Team_Level_12", "Survival_Bellum". Every per-level event is a prefix ("Start_",
// "Complete_", ...) followed by it.
#include <optional>
#include <string>

#include "gameplay/Globals.h"

/// A survival scene names its map by the mode; in a campaign mode it has no name, and no
/// per-level event is sent. A campaign scene names the level, with a leading zero below 10.
std::optional<std::string> levelEventName(bool survivalScene, GameMode mode, int levelNumber);
