// The front end's fixed tables: which gameplay scene a run plays, which gun an entry sells, and
// how the loading screen writes its progress.
#include <gtest/gtest.h>

#include "frontend/GameplayScene.h"
#include "frontend/GunCatalogue.h"
#include "frontend/Loading.h"

namespace {

TEST(GameplayScene, SnowHoldsLevels5_7_9And16To25AndSurvivalHasItsOwnScene) {
  for (int level = 1; level <= 25; ++level) {
    // The scene doesn't change at a single level: 9 is snow, 10 to 15 are classic, and from 16 on
    // it is snow again.
    const bool snow = level == 5 || level == 7 || level == 9 || level >= 16;
    EXPECT_EQ(gameplaySceneFor("Campaign", level), snow ? "GameplayNewSnow" : "GameplayClassic") << level;
  }
  // The mode is matched exactly, so an empty one and a lower-case "campaign" get the survival
  // scene too. Level 5 would be snow in the campaign, which shows that the level plays no part
  // here.
  for (const char* mode : {"Survival", "", "campaign"})
    EXPECT_EQ(gameplaySceneFor(mode, 5), "GameplayGroundSurvival") << mode;
}

TEST(GunCatalogue, TheFirstListSellsGuns0To6AndTheOtherGuns7And8) {
  struct Case {
    bool firstList;
    int entry;
    std::optional<int> gun;
  };
  // Entries count from 0 in both lists, so entry 1 of the second list is gun 8. An index below 0
  // or past the end gives no gun rather than the nearest one.
  for (const Case& c : {Case{true, 0, 0}, Case{true, 6, 6}, Case{true, 7, std::nullopt}, Case{true, -1, std::nullopt},
                        Case{false, 0, 7}, Case{false, 1, 8}, Case{false, 2, std::nullopt}})
    EXPECT_EQ(gunOfEntry(c.firstList, c.entry), c.gun) << c.firstList << " " << c.entry;
  EXPECT_EQ(gunBoughtKey(7), "Gun7Bought");
}

TEST(LoadingText, APercentageWithUpToTwoDecimals) {
  // Trailing zeros and a bare decimal point are dropped: 0.455 gives 45.5, not 45.50, and 0.42
  // gives 42.
  EXPECT_EQ(loadingPercentText(0.42f), "42 %");
  EXPECT_EQ(loadingPercentText(0.9f), "90 %");
  EXPECT_EQ(loadingPercentText(0.0f), "0 %");
  EXPECT_EQ(loadingPercentText(0.4567f), "45.67 %");
  EXPECT_EQ(loadingPercentText(0.455f), "45.5 %");
  EXPECT_EQ(loadingPercentText(1.0f), "100 %");
}

}  // namespace
