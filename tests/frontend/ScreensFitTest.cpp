// Every screen of the game fits the desktop window and two phone shapes: no text runs past its
// panel, no control leaves the canvas, sticks out of a panel or lies over another control or
// over text not its own. Each screen is reached as a player reaches it, by taps on the real
// scenes' buttons; the end screens through the calls the level makes when it ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/Globals.h"
#include "gameplay/UIController.h"
#include "player/AccessSettings.h"
#include "tests/frontend/FrontendApp.h"
#include "tests/support/LayoutCheck.h"

namespace frontend_test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

/// The balance's free-cash button stands beside its counter, outside the counter's pill.
const std::set<std::string> kMenuShared{"MainMenu/Balance/FreeCash|MainMenu/Balance"};

/// Checks what is on screen now at every window size; `screen` names it in the failures.
void expectFits(FrontendApp& game, const std::string& screen, const std::set<std::string>& allowed = kMenuShared) {
  layout_check::LayoutChecker checker;
  checker.allowedOverlaps = allowed;
  for (const glm::vec2& size : layout_check::phoneAndDesktopSizes()) {
    const std::vector<std::string> problems = checker.check(game.world(), size);
    EXPECT_TRUE(problems.empty()) << screen << ":" << joined(problems);
  }
}

/// The menu of a returning player with money, past the welcome and the rate-us reminder.
void openMenu(FrontendApp& game) {
  game.store().setInt("Dollars", 123456);
  game.store().setInt("LevelsCleared", 24);
  game.loadMenuAsReturningPlayer();
}

TEST(ScreensFit, MainMenuModesAndLevels) {
  DataDir data;
  FrontendApp game(data.path);
  openMenu(game);
  expectFits(game, "main menu");
  game.tap("MainMenu/MainMenuScreen/Play");
  expectFits(game, "mode selection");
  game.tap("MainMenu/ModeSelection/Survival");
  expectFits(game, "survival maps");
  game.tap("MainMenu/SurvivalSubScreen/Back");
  game.tap("MainMenu/ModeSelection/Campaign");
  expectFits(game, "campaign modes");
  game.tap("MainMenu/CampaignSubScreen/Solo");
  expectFits(game, "level selection");
}

TEST(ScreensFit, SettingsAndDialogs) {
  DataDir data;
  FrontendApp game(data.path);
  openMenu(game);
  game.tap("MainMenu/MainMenuScreen/Settings");
  expectFits(game, "settings");
  game.tap("MainMenu/Settings/Privacy");
  expectFits(game, "privacy dialog");
  game.tap("MainMenu/PopUp/Privacy Policy/No");
  game.tap("MainMenu/Settings/ControlsButton");
  expectFits(game, "controls: aiming");
  game.tap("MainMenu/Controls/Screen/KeysTab");
  expectFits(game, "controls: keys");
  game.tap("MainMenu/Controls/Screen/KeysPage/fire/Key0");
  expectFits(game, "controls: waiting for a key");
  game.tap("MainMenu/Controls/Screen/Back");
  game.tap("MainMenu/Settings/Back");
  game.tap("MainMenu/MainMenuScreen/Exit");
  expectFits(game, "exit dialog");
  game.tap("MainMenu/ExitDialog/No");
  game.tap("MainMenu/Balance/FreeCash");
  expectFits(game, "free cash offer");
}

TEST(ScreensFit, ShopEachTabItsGunListAndItsNoCashPanel) {
  DataDir data;
  FrontendApp game(data.path);
  openMenu(game);
  game.tap("MainMenu/MainMenuScreen/Play");
  game.tap("MainMenu/ModeSelection/Campaign");
  game.tap("MainMenu/CampaignSubScreen/Solo");
  game.tap("MainMenu/LevelSelection/Next");
  game.wait(0.5);
  for (const char* tab : {"AssaultTab", "SniperTab"}) {
    game.tap(std::string("MainMenu/GunSelection/") + tab);
    game.wait(0.5);
    const std::string inventory = game.shown("MainMenu/GunSelection/SniperInventory") ? "SniperInventory"
                                                                                        : "AssaultInventory";
    const std::string root = "MainMenu/GunSelection/" + inventory;
    expectFits(game, std::string("shop ") + tab);
    game.tap(root + "/Loadout/Gun/Change");
    game.wait(0.5);
    expectFits(game, std::string("gun list of ") + tab);
    game.tap(root + "/List/Next");
    game.wait(0.5);
    expectFits(game, std::string("gun list of ") + tab + ", second gun");
    game.tap(root + "/List/Done");
    game.wait(0.3);
    game.store().setInt("Dollars", 0);
    game.tap(root + "/Loadout/Grenades/BuyGrenade");
    expectFits(game, std::string("no-cash panel of ") + tab);
    game.tap(root + "/Loadout/NoCash/Back");
    game.store().setInt("Dollars", 123456);
  }
}

TEST(ScreensFit, TheMenusLoadingCover) {
  DataDir data;
  FrontendApp game(data.path);
  openMenu(game);
  game.object("MainMenu/LoadingCover").setActive(true);
  expectFits(game, "loading cover");
}

TEST(ScreensFit, LevelOfferWithOneAndWithTwoPictures) {
  DataDir data;
  FrontendApp game(data.path);
  game.load("Sandbox");
  engine::GameObject* offer = game.world().instantiate("shop_starting_offer", glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(offer, nullptr);
  game.object("StartingOffer/Panel").setActive(true);
  expectFits(game, "offer, one picture");
  game.object("StartingOffer/Panel/Single").setActive(false);
  game.object("StartingOffer/Panel/Double").setActive(true);
  expectFits(game, "offer, two pictures");
}

TEST(ScreensFit, CampaignLevelBriefingHudPauseAndEndScreens) {
  // Level 6: the longest briefing, a bomb to plant and both grenade buttons.
  for (int level : {6, 8}) {
    DataDir data;
    FrontendApp game(data.path, Subsystems::WholeGame);
    Globals::currentLevelNumber = level;
    Globals::gameMode = GameMode::Campaign_Solo;
    game.load("GameplayClassic");
    game.wait(0.9);
    const std::string at = "level " + std::to_string(level) + " ";
    expectFits(game, at + "briefing");
    game.tap("HUD/LevelStart/StartMission");
    game.wait(0.5);
    game.object("HUD/HudRoot/GrenadeBtn").setActive(true);
    game.object("HUD/HudRoot/FlashBtn").setActive(true);
    game.object("HUD/HudRoot/BombBtn").setActive(true);
    expectFits(game, at + "HUD, automatic fire");
    UIController::instanse->AutoAimPress(true);
    expectFits(game, at + "HUD, fire button");
    game.tap("HUD/HudRoot/Pause");
    expectFits(game, at + "pause");
    game.tap("HUD/Pause/Resume");

    UIController& ui = *UIController::instanse;
    ui.showMissionCompleteUI(99, 99900, 99, 9900, 100, 500);
    game.wait(1);
    expectFits(game, at + "mission complete");
    game.object("HUD/MissionComplete").setActive(false);
    ui.showGameOver();
    game.object("HUD/GameOver/Continue").setActive(true);
    expectFits(game, at + "mission failed");
    game.object("HUD/GameOver").setActive(false);
    ui.showHostageLevelComplete();
    expectFits(game, at + "hostages saved");
    game.object("HUD/HostageComplete").setActive(false);
    game.object("HUD/BombComplete").setActive(true);
    expectFits(game, at + "target destroyed");
    game.object("HUD/BombComplete").setActive(false);
    game.object("HUD/Loading").setActive(true);
    expectFits(game, at + "loading");
  }
}

/// Like expectFits, but the game runs a few frames at each window size first, as it does when a
/// phone turns or a window is resized: the HUD puts its touch controls again for that screen.
void expectFitsRearranged(FrontendApp& game, const std::string& screen) {
  layout_check::LayoutChecker checker;
  checker.allowedOverlaps = kMenuShared;
  auto* input = game.world().system<engine::Input>();
  ASSERT_NE(input, nullptr);
  const glm::vec2 before = input->screen().windowSize;
  for (const glm::vec2& size : layout_check::phoneAndDesktopSizes()) {
    input->screen().setWindowSize(size);
    game.frames(2);
    const std::vector<std::string> problems = checker.check(game.world(), size);
    EXPECT_TRUE(problems.empty()) << screen << ":" << joined(problems);
  }
  input->screen().setWindowSize(before);
  game.frames(2);
}

// The HUD at the smallest and the largest HUD scale, with every button it may show and a
// caption up, in a campaign level and in survival.
TEST(ScreensFit, HudAtTheSmallestAndLargestScale) {
  for (int scale : {accessibility::kMinHudScale, accessibility::kMaxHudScale}) {
    for (const char* scene : {"GameplayClassic", "GameplayGroundSurvival"}) {
      const std::string at = std::string(scene) + " at " + std::to_string(scale) + " % ";
      DataDir data;
      FrontendApp game(data.path, Subsystems::WholeGame);
      game.store().setInt(accessibility::kHudScaleKey, scale);
      game.store().setInt(accessibility::kSubtitlesKey, 1);
      Globals::currentLevelNumber = 6;
      Globals::gameMode = scene == std::string("GameplayClassic") ? GameMode::Campaign_Solo : GameMode::Survival_Ziyou;
      game.load(scene);
      game.wait(0.9);
      game.tap("HUD/LevelStart/StartMission");
      game.wait(0.5);
      ASSERT_TRUE(game.shown("HUD/HudRoot")) << at;
      game.object("HUD/HudRoot/GrenadeBtn").setActive(true);
      game.object("HUD/HudRoot/FlashBtn").setActive(true);
      game.object("HUD/HudRoot/BombBtn").setActive(true);
      // A long caption held up: the cues' own updates would take it down again.
      game.object("HUD/HudRoot/SoundCues").setActive(false);
      game.object("HUD/HudRoot/Subtitles").setActive(true);
      game.at<engine::ui::Label>("HUD/HudRoot/Subtitles/Text").text = "[Shout: \"There he is!\", behind]";
      expectFitsRearranged(game, at + "HUD, automatic fire");
      UIController::instanse->AutoAimPress(true);
      expectFitsRearranged(game, at + "HUD, fire button");
    }
  }
}

// The menus with their text at the largest size: every text still fits, and text with room
// to grow grew.
TEST(ScreensFit, MenusWithTheLargestText) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt(accessibility::kMenuTextSizeKey, accessibility::kMenuTextSizes[2]);
  openMenu(game);
  expectFits(game, "main menu, large text");
  const float play = game.at<engine::ui::Label>("MainMenu/MainMenuScreen/Play/Label").fontSize;
  game.tap("MainMenu/MainMenuScreen/Settings");
  expectFits(game, "settings, large text");
  game.tap("MainMenu/Settings/ControlsButton");
  expectFits(game, "controls: aiming, large text");
  game.tap("MainMenu/Controls/Screen/AccessTab");
  expectFits(game, "controls: access, large text");
  game.tap("MainMenu/Controls/Screen/Back");
  game.tap("MainMenu/Settings/Back");
  game.tap("MainMenu/MainMenuScreen/Play");
  expectFits(game, "mode selection, large text");

  DataDir plain;
  FrontendApp designed(plain.path);
  openMenu(designed);
  EXPECT_GT(play, designed.at<engine::ui::Label>("MainMenu/MainMenuScreen/Play/Label").fontSize)
      << "the play button's caption did not grow";
}

// The touch layout editor over the pause menu and over the menu's settings: the editor's stage
// takes every touch its toolbar does not, and the toolbar lies over the copies of the controls.
TEST(ScreensFit, TouchLayoutEditorFromThePauseMenuAndTheSettings) {
  const auto allowedFor = [](const std::string& root) {
    std::set<std::string> allowed = kMenuShared;
    allowed.insert(root + "/LayoutEditor|" + root + "/LayoutEditor");
    allowed.insert(root + "/LayoutEditor/Toolbar|" + root + "/LayoutEditor/Stage");
    return allowed;
  };
  {
    DataDir data;
    FrontendApp game(data.path, Subsystems::WholeGame);
    Globals::currentLevelNumber = 4;
    Globals::gameMode = GameMode::Campaign_Solo;
    game.load("GameplayClassic");
    game.wait(0.9);
    game.tap("HUD/LevelStart/StartMission");
    game.wait(0.5);
    game.tap("HUD/HudRoot/Pause");
    game.tap("HUD/Pause/EditLayout");
    ASSERT_TRUE(game.shown("HUD/LayoutEditor"));
    expectFits(game, "layout editor from the pause menu", allowedFor("HUD"));
    game.tap("HUD/LayoutEditor/Toolbar/Export");
    expectFits(game, "layout editor showing the code it copied", allowedFor("HUD"));
    game.tap("HUD/LayoutEditor/Toolbar/MoveBar");
    expectFits(game, "layout editor, its bar at the bottom", allowedFor("HUD"));
  }
  DataDir data;
  FrontendApp game(data.path);
  openMenu(game);
  game.tap("MainMenu/MainMenuScreen/Settings");
  game.tap("MainMenu/Settings/EditLayout");
  ASSERT_TRUE(game.shown("MainMenu/LayoutEditor"));
  expectFits(game, "layout editor from the settings", allowedFor("MainMenu"));
  game.tap("MainMenu/LayoutEditor/Toolbar/Done");
  EXPECT_TRUE(game.shown("MainMenu/Settings"));
}

// The sand town's levels, each with its own briefing and hint.
TEST(ScreensFit, EveryCampaignBriefingAndHintOfTheSandTown) {
  for (int level : {1, 2, 3, 4, 6, 8}) {
    DataDir data;
    FrontendApp game(data.path, Subsystems::WholeGame);
    Globals::currentLevelNumber = level;
    Globals::gameMode = GameMode::Campaign_Solo;
    game.load("GameplayClassic");
    game.wait(0.9);
    expectFits(game, "briefing of level " + std::to_string(level));
    game.tap("HUD/LevelStart/StartMission");
    game.tap("HUD/HintMenu/HintOpen");
    ASSERT_TRUE(game.shown("HUD/HintMenu/HintPanel")) << level;
    expectFits(game, "hint of level " + std::to_string(level));
  }
}

TEST(ScreensFit, SurvivalStartAndHud) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  Globals::gameMode = GameMode::Survival_Ziyou;
  game.load("GameplayGroundSurvival");
  game.wait(1.0);
  expectFits(game, "survival start");
  game.tap("HUD/LevelStart/StartMission");
  game.wait(1.0);
  ASSERT_TRUE(game.shown("HUD/HudRoot"));
  expectFits(game, "survival HUD");
}

}  // namespace
}  // namespace frontend_test
