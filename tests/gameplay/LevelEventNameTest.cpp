/*
 * Checks levelEventName against a table of scene kinds, modes and levels. Campaign names carry the
 * level padded to two digits, survival names carry only the map, and a survival scene with a
 * campaign mode gets no name at all.
 */
#include <gtest/gtest.h>

#include "gameplay/LevelEventName.h"

namespace {

struct Case {
  bool survivalScene;
  GameMode mode;
  int level;
  const char* name;  // null: no per-level event
};

TEST(LevelEventName, CampaignLevelsCarryTheirNumberAndSurvivalScenesTheirMap) {
  // Levels 7 and 9 gain a leading zero while 10 and 25 stay as they are.
  const Case cases[] = {
      {false, GameMode::Campaign_Solo, 7, "Campaign_Solo_Level_07"},
      {false, GameMode::Campaign_Solo, 9, "Campaign_Solo_Level_09"},
      {false, GameMode::Campaign_Solo, 25, "Campaign_Solo_Level_25"},
      {false, GameMode::Campaign_Team, 10, "Campaign_Team_Level_10"},
      {false, GameMode::Campaign_Team, 3, "Campaign_Team_Level_03"},
      // Any mode other than solo names a campaign level as team play.
      {false, GameMode::Survival_Bellum, 12, "Campaign_Team_Level_12"},
      {true, GameMode::Survival_Ziyou, 1, "Survival_Ziyou"},
      {true, GameMode::Survival_Turrim, 1, "Survival_Turrim"},
      {true, GameMode::Survival_Bellum, 1, "Survival_Bellum"},
      {true, GameMode::Campaign_Solo, 4, nullptr},
      {true, GameMode::Campaign_Team, 4, nullptr},
  };
  for (const Case& c : cases) {
    const auto name = levelEventName(c.survivalScene, c.mode, c.level);
    SCOPED_TRACE(testing::Message() << "survival " << c.survivalScene << " mode " << static_cast<int>(c.mode)
                                    << " level " << c.level);
    if (c.name) {
      // Has to be fatal, since the next line dereferences the optional.
      ASSERT_TRUE(name.has_value());
      EXPECT_EQ(*name, c.name);
    } else {
      EXPECT_FALSE(name.has_value());
    }
  }
}

}  // namespace
