// The settings' Controls screen in the real "MainMenu": a key rebound there is stored and saved,
// takes the key from the action that had it, and after a restart of the game works in a level
// ("GameplayClassic", level 1) while the key it replaced no longer does. The aiming settings
// step through their choices and survive the restart too.
#include <gtest/gtest.h>

#include <string>

#include "frontend/ControlsPanel.h"
#include "player/ControlSettings.h"
#include "player/InputControl.h"
#include "player/SmoothMouseLook.h"
#include "tests/frontend/FrontendApp.h"
#include "tests/gameplay/ClassicScene.h"

namespace frontend_test {
namespace {

constexpr const char* kScreen = "MainMenu/Controls/Screen";

void key(FrontendApp& game, const std::string& name) {
  std::string error;
  ASSERT_TRUE(game.app().scenarioHooks().key(name, true, error)) << error;
  ASSERT_TRUE(game.app().scenarioHooks().key(name, false, error)) << error;
}

std::string keyLabel(FrontendApp& game, const std::string& action, int slot) {
  return game.at<engine::ui::Label>(std::string(kScreen) + "/KeysPage/" + action + "/Key" + std::to_string(slot) + "/Label")
      .text;
}

void openControls(FrontendApp& game) {
  game.loadMenuAsReturningPlayer();
  game.tap("MainMenu/MainMenuScreen/Settings");
  game.tap("MainMenu/Settings/ControlsButton");
  ASSERT_TRUE(game.shown(kScreen));
  ASSERT_FALSE(game.shown("MainMenu/Settings"));
}

TEST(ControlsPanel, ARebindingIsStoredAndWorksAfterARestart) {
  DataDir data;
  {
    FrontendApp game(data.path, Subsystems::WholeGame);
    openControls(game);
    game.tap(std::string(kScreen) + "/KeysTab");
    EXPECT_EQ(keyLabel(game, "fire", 0), "Left Ctrl");
    EXPECT_EQ(keyLabel(game, "fire", 1), "Left Mouse");

    game.tap(std::string(kScreen) + "/KeysPage/fire/Key0");
    EXPECT_TRUE(game.shown(std::string(kScreen) + "/Prompt"));
    EXPECT_EQ(game.at<ControlsPanel>("MainMenu/Controls").waitingAction, "fire");
    key(game, "k");
    EXPECT_FALSE(game.shown(std::string(kScreen) + "/Prompt"));
    EXPECT_EQ(keyLabel(game, "fire", 0), "K");
    EXPECT_EQ(game.store().getString("KeyBinding.fire"), "k,mouseleft");

    // R goes to the aim's second key, and the reload has none left.
    game.tap(std::string(kScreen) + "/KeysPage/aim/Key1");
    key(game, "r");
    EXPECT_EQ(keyLabel(game, "aim", 1), "R");
    EXPECT_EQ(keyLabel(game, "reload", 0), "-");
    // Esc leaves a binding as it was.
    game.tap(std::string(kScreen) + "/KeysPage/jump/Key0");
    key(game, "escape");
    EXPECT_EQ(keyLabel(game, "jump", 0), "Space");

    game.tap(std::string(kScreen) + "/AimingTab");
    game.tap(std::string(kScreen) + "/AimingPage/AimAssist/Value");
    game.tap(std::string(kScreen) + "/AimingPage/AimAssist/Value");
    EXPECT_EQ(game.at<engine::ui::Label>(std::string(kScreen) + "/AimingPage/AimAssist/Value/Label").text, "STRONG");
    game.tap(std::string(kScreen) + "/Back");
    EXPECT_TRUE(game.shown("MainMenu/Settings"));
  }
  classic_test::ClassicScene scene(1, data.path);
  EXPECT_EQ(scene.store().getString("KeyBinding.fire"), "k,mouseleft");
  EXPECT_EQ(scene.store().getInt("AimAssist"), 2);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  auto* controls = scene.at<InputControl>("Player");
  ASSERT_NE(controls, nullptr);
  scene.key("k", true);
  scene.frames(1);
  EXPECT_TRUE(controls->fireHold) << "the new fire key";
  scene.key("k", false);
  scene.frames(1);
  EXPECT_FALSE(controls->fireHold);
  scene.key("leftctrl", true);
  scene.frames(1);
  EXPECT_FALSE(controls->fireHold) << "the key it replaced";
  scene.key("leftctrl", false);
  scene.key("r", true);
  scene.frames(1);
  EXPECT_TRUE(controls->zoomHold) << "R now aims";
  EXPECT_FALSE(controls->reloadPress) << "and no longer reloads";
  scene.key("r", false);
}

}  // namespace
}  // namespace frontend_test
