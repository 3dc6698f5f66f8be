// The main menu's start button: the gameplay scene a run plays, loaded behind the cover, and the
// graphics quality the menu applies when it starts.
#include <gtest/gtest.h>

#include "engine/app/StartingQuality.h"
#include "engine/audio/AudioLayer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "frontend/MainMenuController.h"
#include "frontend/SettingsControls.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

const char* const kStart = "MainMenu/GunSelection/SniperInventory/Loadout/Start";

// One run to start. A chapter of 0 marks a campaign run, which uses the level; any other chapter
// takes the survival path, where the level is ignored.
struct Choice {
  const char* mode;
  int level;
  int chapter;
  const char* scene;
};

TEST(MenuStart, TheStartButtonLoadsTheSceneOfTheChosenRun) {
  ContentWithScenes content{"GameplayClassic", "GameplayNewSnow", "GameplayGroundSurvival"};
  for (const Choice& run : {Choice{"Campaign", 9, 0, "GameplayNewSnow"}, Choice{"Campaign", 10, 0, "GameplayClassic"},
                         Choice{"Survival", 0, 2, "GameplayGroundSurvival"}}) {
    SCOPED_TRACE(run.scene);
    DataDir data;
    FrontendApp game(data.path);
    game.store().setInt("StartCashAwarded", 1);
    game.load("MainMenu");
    // Set after the program is made, since making it puts this number back to 0. The 6 is a marker
    // that shows at the end whether the run touched it.
    GameController::survivalLevelNo = 6;
    auto& menu = game.at<MainMenuController>("MainMenu");
    menu.OnModeSelection(run.mode);
    if (run.chapter) {
      menu.OnSelectChapter(run.chapter);
    } else {
      menu.nextFromMainMenu("Solo");
      // Set between the two menu steps, in place of tapping a level on the selection screen.
      Globals::currentLevelNumber = run.level;
      menu.nextFromlevelSelection();
    }
    game.frames(1);
    game.tap(kStart);
    EXPECT_TRUE(game.shown("MainMenu/LoadingCover"));
    // The two waits make 0.8 s: half way through the cover is up and the music is below full, and
    // by the end the new scene is active.
    game.wait(0.4);
    EXPECT_LT(menu.music->volume, 1.0f) << "the music fades out while the level loads";
    game.wait(0.4);
    EXPECT_EQ(game.world().scenes().activeName(), run.scene);
    // Choosing a survival chapter starts again from 0, while a campaign run must leave the
    // survival progress at 6.
    EXPECT_EQ(GameController::survivalLevelNo, run.chapter ? 0 : 6);
  }
}

TEST(MenuStart, TheStoredQualityIsAppliedAndAQualityButtonChangesIt) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("SelectedQuality", 2);
  game.load("MainMenu");
  EXPECT_EQ(game.world().app().qualityLevel(), 2);
  // The settings have to be open before the quality button is tapped, as a tap on a hidden button
  // has no effect.
  game.at<MainMenuController>("MainMenu").settingsOnClick();
  game.frames(1);
  game.tap("MainMenu/Settings/Quality/Medium");
  EXPECT_EQ(game.world().app().qualityLevel(), 1);
  EXPECT_EQ(game.store().getInt("SelectedQuality"), 1);
}

TEST(MenuStart, TheFirstStartsMeasuredQualityShowsUntilThePlayerPicksOne) {
  DataDir data;
  {
    // What the first start at a window left after timing its probe frames.
    engine::KeyValueStore first(data.path.string());
    // Only the measured level is stored, not SelectedQuality, so the menu has nothing but the
    // measurement to go by. The store is saved and closed before the program opens the same
    // folder.
    first.setInt(engine::kProbedQualityKey, 2);
    first.save();
  }
  // Read from a default-made control, so the test follows the highlight colour if that default
  // changes.
  const engine::Color chosen = SelectQuality{}.selected;
  {
    FrontendApp game(data.path);
    game.load("MainMenu");
    EXPECT_EQ(game.world().app().qualityLevel(), 2);
    game.at<MainMenuController>("MainMenu").settingsOnClick();
    game.frames(1);
    EXPECT_EQ(game.at<engine::ui::Image>("MainMenu/Settings/Quality/High").color, chosen);
    game.tap("MainMenu/Settings/Quality/Low");
    EXPECT_EQ(game.world().app().qualityLevel(), 0);
    // The fallback of -1 tells a stored 0, the low level, from a key that was never written.
    EXPECT_EQ(game.store().getInt("SelectedQuality", -1), 0);
  }
  // The next start keeps the player's pick over the measured level.
  FrontendApp game(data.path);
  game.load("MainMenu");
  EXPECT_EQ(game.world().app().qualityLevel(), 0);
  // The pick wins without erasing the measurement: the level in use is 0 while the probed value is
  // still 2.
  EXPECT_EQ(game.store().getInt(engine::kProbedQualityKey), 2);
}

TEST(MenuStart, TheMusicRisesToFullVolumeAndSoundOffSilencesEverything) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("Sound", 0);
  game.load("MainMenu");
  auto& menu = game.at<MainMenuController>("MainMenu");
  // Fatal if there is no music, because the lines below follow this reference.
  ASSERT_TRUE(menu.music);
  EXPECT_TRUE(menu.music->isPlaying());
  game.wait(1.0);
  // Half volume after one second and full after 2.1 s fit a rise over two seconds. One frame of
  // such a rise is about 0.008, so the tolerance leaves room for the frame already run by the
  // load.
  EXPECT_NEAR(menu.music->volume, 0.5f, 0.02f);
  game.wait(1.1);
  EXPECT_EQ(menu.music->volume, 1.0f);
  auto* audio = game.world().service<engine::AudioLayer>();
  ASSERT_NE(audio, nullptr);
  // With sound off the music still plays and its own volume still rises; the silence comes from
  // the master volume. Switching the sound on is therefore heard at once, without a new fade.
  EXPECT_EQ(audio->masterVolume(), 0.0f);
  menu.soundsBtnOnClick();
  EXPECT_EQ(audio->masterVolume(), 1.0f);
}

}  // namespace
}  // namespace frontend_test
