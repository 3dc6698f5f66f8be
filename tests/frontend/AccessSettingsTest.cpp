// The accessibility settings on the Controls screen's ACCESS page in the real "MainMenu": each
// setting steps through its choices by taps, is stored and saved, shows again after a restart
// of the game (the store reopened), and is what a level ("GameplayClassic", level 1) then uses.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "player/AccessSettings.h"
#include "player/Crosshair.h"
#include "player/SoundCues.h"
#include "tests/frontend/FrontendApp.h"
#include "tests/gameplay/ClassicScene.h"

namespace frontend_test {
namespace {

constexpr const char* kPage = "MainMenu/Controls/Screen/AccessPage";

void openAccess(FrontendApp& game) {
  game.loadMenuAsReturningPlayer();
  game.tap("MainMenu/MainMenuScreen/Settings");
  game.tap("MainMenu/Settings/ControlsButton");
  game.tap("MainMenu/Controls/Screen/AccessTab");
  ASSERT_TRUE(game.shown(kPage));
  ASSERT_FALSE(game.shown("MainMenu/Controls/Screen/AimingPage"));
}

std::string value(FrontendApp& game, const char* setting) {
  return game.at<engine::ui::Label>(std::string(kPage) + "/" + setting + "/Value/Label").text;
}

void step(FrontendApp& game, const char* setting, int taps) {
  for (int i = 0; i < taps; ++i) game.tap(std::string(kPage) + "/" + setting + "/Value");
}

TEST(AccessSettings, EachSettingStepsIsStoredAndSurvivesARestart) {
  struct Row {
    const char* key;
    int taps;
    const char* before;
    const char* after;
  };
  const Row rows[] = {
      {accessibility::kSubtitlesKey, 1, "OFF", "ON"},
      {accessibility::kHudScaleKey, 3, "100 %", "130 %"},
      {accessibility::kColorPresetKey, 2, "STANDARD", "PROTANOPIA"},
      {accessibility::kMenuTextSizeKey, 1, "100 %", "115 %"},
      {accessibility::kReducedMotionKey, 1, "OFF", "ON"},
  };
  DataDir data;
  {
    FrontendApp game(data.path, Subsystems::WholeGame);
    openAccess(game);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.key);
      EXPECT_EQ(value(game, row.key), row.before);
      step(game, row.key, row.taps);
      EXPECT_EQ(value(game, row.key), row.after);
    }
    // The HUD scale goes round from its largest to its smallest.
    step(game, accessibility::kHudScaleKey, 1);
    EXPECT_EQ(value(game, accessibility::kHudScaleKey), "80 %");
    game.tap("MainMenu/Controls/Screen/Back");
  }
  {
    FrontendApp game(data.path, Subsystems::WholeGame);
    openAccess(game);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.key);
      if (row.key != std::string(accessibility::kHudScaleKey)) {
        EXPECT_EQ(value(game, row.key), row.after);
      }
    }
    EXPECT_EQ(value(game, accessibility::kHudScaleKey), "80 %");
  }
  classic_test::ClassicScene scene(1, data.path);
  scene.play();
  const auto* cues = scene.at<SoundCues>("HUD/HudRoot/SoundCues");
  const auto* crosshair = scene.at<Crosshair>("HUD/HudRoot/Crosshair");
  ASSERT_TRUE(cues && crosshair);
  EXPECT_TRUE(cues->shown) << "subtitles on";
  const engine::Color yellow = accessibility::enemyColor(ColorPreset::Protanopia, engine::Color{});
  EXPECT_NEAR(crosshair->enemyColor.g, yellow.g, 1e-3) << "the protanopia preset's yellow";
  EXPECT_NEAR(scene.object("HUD/HudRoot/HP")->transform().localScale().x, 0.8f, 1e-3) << "the HUD at 80 %";
}

}  // namespace
}  // namespace frontend_test
