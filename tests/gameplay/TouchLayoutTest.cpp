// The touch layout editor through the real sand-town scene: the pause menu's button opens it,
// fingers drag and pinch its copy of the controls, its toolbar's buttons are tapped, and the
// HUD is checked as the player then sees it, at the desktop size, on phones and on screens
// smaller than the one a layout was made on.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AppServices.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/HudLayout.h"
#include "gameplay/LayoutCode.h"
#include "gameplay/LayoutEditor.h"
#include "gameplay/UIController.h"
#include "player/InputControl.h"
#include "tests/frontend/FrontendApp.h"
#include "tests/support/LayoutCheck.h"

namespace {

using frontend_test::DataDir;
using frontend_test::FrontendApp;
using frontend_test::Subsystems;

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

/// Level 4 of the sand town in manual fire, past its briefing, with every HUD control shown.
void startLevel(FrontendApp& game, const glm::vec2& window = {1280, 720}) {
  game.store().setString("isManualShoot", "YES");
  Globals::currentLevelNumber = 4;
  Globals::gameMode = GameMode::Campaign_Solo;
  game.world().system<engine::Input>()->screen().setWindowSize(window);
  game.load("GameplayClassic");
  game.wait(0.9);
  game.tap("HUD/LevelStart/StartMission");
  game.wait(0.5);
  game.object("HUD/HudRoot/GrenadeBtn").setActive(true);
  game.object("HUD/HudRoot/FlashBtn").setActive(true);
  game.frames(2);
}

void openEditor(FrontendApp& game) {
  game.tap("HUD/HudRoot/Pause");
  game.tap("HUD/Pause/EditLayout");
  game.frames(2);
  ASSERT_TRUE(game.shown("HUD/LayoutEditor/Stage"));
}

void closeEditorAndResume(FrontendApp& game) {
  game.tap("HUD/LayoutEditor/Toolbar/Done");
  ASSERT_TRUE(game.shown("HUD/Pause"));
  game.tap("HUD/Pause/Resume");
  game.frames(3);
  game.object("HUD/HudRoot/GrenadeBtn").setActive(true);
  game.object("HUD/HudRoot/FlashBtn").setActive(true);
  game.frames(2);
}

glm::vec2 centerOf(FrontendApp& game, const std::string& path) {
  std::optional<engine::ui::Rect> r = game.world().system<engine::ui::UiSystem>()->rectOf(game.object(path));
  EXPECT_TRUE(r.has_value()) << path << " is not on screen";
  return r ? r->center() : glm::vec2(0);
}

glm::vec2 sizeOf(FrontendApp& game, const std::string& path) {
  std::optional<engine::ui::Rect> r = game.world().system<engine::ui::UiSystem>()->rectOf(game.object(path));
  return r ? r->size : glm::vec2(0);
}

/// A finger put down, moved there in steps of a few frames, and lifted.
void drag(FrontendApp& game, glm::vec2 from, glm::vec2 to, int finger = 1) {
  engine::Input& input = *game.world().system<engine::Input>();
  input.queueTouch(finger, engine::TouchAction::Down, from);
  game.frames(2);
  for (int i = 1; i <= 6; ++i) {
    input.queueTouch(finger, engine::TouchAction::Move, from + (to - from) * (i / 6.0f));
    game.frames(2);
  }
  input.queueTouch(finger, engine::TouchAction::Up);
  game.frames(2);
}

/// Two fingers on either side of a point spreading from `from` to `to` apart.
void pinch(FrontendApp& game, glm::vec2 at, float from, float to) {
  engine::Input& input = *game.world().system<engine::Input>();
  input.queueTouch(1, engine::TouchAction::Down, at);
  game.frames(2);
  input.queueTouch(2, engine::TouchAction::Down, at + glm::vec2(from, 0));
  game.frames(2);
  for (int i = 1; i <= 6; ++i) {
    input.queueTouch(2, engine::TouchAction::Move, at + glm::vec2(from + (to - from) * (i / 6.0f), 0));
    game.frames(2);
  }
  input.queueTouch(2, engine::TouchAction::Up);
  input.queueTouch(1, engine::TouchAction::Up);
  game.frames(2);
}

/// The HUD's problems at the window size it has now (the layout arranged for it first).
std::vector<std::string> hudProblems(FrontendApp& game, const glm::vec2& window) {
  game.world().system<engine::Input>()->screen().setWindowSize(window);
  game.frames(2);
  layout_check::LayoutChecker checker;
  return checker.check(game.world(), window);
}

LayoutEditor& editor(FrontendApp& game) { return game.at<LayoutEditor>("HUD/LayoutEditor"); }

const std::string kStage = "HUD/LayoutEditor/Stage/HudRoot/";

// Dragging a control onto another leaves it beside it; pinches make controls bigger; the HUD
// then shows the layout with every control inside the screen and clear of every other one and of
// the readouts, on the desktop and both phone shapes and on a 4:3 screen narrower than the one it
// was made on.
TEST(TouchLayout, PlacementRulesHoldAfterDragsPinchesAndOnSmallerScreens) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  startLevel(game, {2400, 1080});
  openEditor(game);
  const float fireWidth = sizeOf(game, kStage + "Fire").x;
  pinch(game, centerOf(game, kStage + "Fire"), 40, 70);
  EXPECT_GT(sizeOf(game, kStage + "Fire").x, fireWidth * 1.3f);
  // The stick asked to grow more than there is room for grows as far as there is.
  const float stickWidth = sizeOf(game, kStage + "Joystick").x;
  pinch(game, centerOf(game, kStage + "Joystick"), 60, 200);
  EXPECT_GT(sizeOf(game, kStage + "Joystick").x, stickWidth);
  // The fire button dropped on the aim button, the jump button into the middle of the screen.
  drag(game, centerOf(game, kStage + "Fire"), centerOf(game, kStage + "Zoom"));
  drag(game, centerOf(game, kStage + "Jump"), {800, 300});
  EXPECT_EQ(editor(game).selected, static_cast<int>(TouchControl::Jump));
  closeEditorAndResume(game);

  const glm::vec2 fire = centerOf(game, "HUD/HudRoot/Fire"), zoom = centerOf(game, "HUD/HudRoot/Zoom");
  EXPECT_GT(glm::length(fire - zoom), 100.0f) << "the fire button was left on the aim button";
  EXPECT_NEAR(centerOf(game, "HUD/HudRoot/Jump").x, 800, 40);
  for (const glm::vec2& window : {glm::vec2(2400, 1080), glm::vec2(1280, 720), glm::vec2(1334, 750),
                                  glm::vec2(1024, 768), glm::vec2(800, 600)}) {
    const std::vector<std::string> problems = hudProblems(game, window);
    EXPECT_TRUE(problems.empty()) << joined(problems);
  }
}

// The left-handed mirror takes the stick, the run button and their readouts to the right and the
// fire side to the left, leaves the gun switch in the top row, and still fits every screen.
TEST(TouchLayout, LeftHandedMirrorFitsEveryScreen) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  startLevel(game);
  const glm::vec2 gun = centerOf(game, "HUD/HudRoot/SecondGun");
  openEditor(game);
  game.tap("HUD/LayoutEditor/Toolbar/Mirror");
  game.tap("HUD/LayoutEditor/Toolbar/LeftFire");
  closeEditorAndResume(game);
  EXPECT_GT(centerOf(game, "HUD/HudRoot/Joystick").x, 900);
  EXPECT_GT(centerOf(game, "HUD/HudRoot/HP").x, 900);
  EXPECT_LT(centerOf(game, "HUD/HudRoot/Fire").x, 300);
  EXPECT_NEAR(centerOf(game, "HUD/HudRoot/SecondGun").x, gun.x, 4);
  for (const glm::vec2& window : {glm::vec2(1280, 720), glm::vec2(2400, 1080), glm::vec2(1334, 750),
                                  glm::vec2(1024, 768)}) {
    const std::vector<std::string> problems = hudProblems(game, window);
    EXPECT_TRUE(problems.empty()) << joined(problems);
  }
}

// Export puts the layout's code on the clipboard and import brings it back, after a reset; a
// damaged code is refused with one message and changes neither the editor nor the store.
TEST(TouchLayout, ExportedCodeImportsBackAndABadCodeChangesNothing) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  startLevel(game);
  openEditor(game);
  game.tap("HUD/LayoutEditor/Toolbar/Mirror");
  drag(game, centerOf(game, kStage + "Reload"), {640, 200});
  game.tap("HUD/LayoutEditor/Toolbar/Export");
  const std::string code = game.world().app().clipboardText();
  EXPECT_EQ(code.rfind("FF", 0), 0u) << code;
  EXPECT_LT(code.size(), 80u);
  const TouchLayout made = editor(game).edited();
  EXPECT_TRUE(made.mirrored);

  game.tap("HUD/LayoutEditor/Toolbar/Reset");
  EXPECT_FALSE(editor(game).edited() == made);
  game.tap("HUD/LayoutEditor/Toolbar/Import");
  EXPECT_TRUE(editor(game).edited() == made);
  EXPECT_EQ(game.store().getString("TouchLayout1"), code);

  std::string damaged = code;
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {damaged, code.substr(0, 40), std::string("hello"), std::string(""),
                                 code.substr(0, 20) + "*" + code.substr(21)}) {
    game.world().app().setClipboardText(bad);
    game.tap("HUD/LayoutEditor/Toolbar/Import");
    EXPECT_TRUE(editor(game).edited() == made) << bad;
    EXPECT_EQ(game.store().getString("TouchLayout1"), code) << bad;
    const std::string said = game.at<engine::ui::Label>("HUD/LayoutEditor/Toolbar/Message").text;
    EXPECT_EQ(said.rfind("Not a layout code (", 0), 0u) << said;
    EXPECT_NE(said.find("nothing changed"), std::string::npos) << said;
  }
}

// The layout of the second slot, saved in the editor, is the one the HUD shows after the game is
// started again on the same data folder.
TEST(TouchLayout, SavedLayoutSurvivesARestart) {
  DataDir data;
  glm::vec2 placed;
  {
    FrontendApp game(data.path, Subsystems::WholeGame);
    startLevel(game);
    openEditor(game);
    game.tap("HUD/LayoutEditor/Toolbar/Slot2");
    EXPECT_EQ(editor(game).slot, 2);
    drag(game, centerOf(game, kStage + "Crouch"), {700, 150});
    closeEditorAndResume(game);
    placed = centerOf(game, "HUD/HudRoot/Crouch");
    EXPECT_NEAR(placed.x, 700, 40);
  }
  FrontendApp game(data.path, Subsystems::WholeGame);
  EXPECT_EQ(game.store().getInt("TouchLayoutSlot", 0), 2);
  startLevel(game);
  const glm::vec2 shown = centerOf(game, "HUD/HudRoot/Crouch");
  EXPECT_NEAR(shown.x, placed.x, 4);
  EXPECT_NEAR(shown.y, placed.y, 4);
}

// The left fire button is off until the editor switches it on; then a thumb on it fires as the
// right one does, and it goes away with the right one in automatic fire.
TEST(TouchLayout, LeftFireButtonFiresLikeTheRightOne) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  startLevel(game);
  EXPECT_FALSE(game.shown("HUD/HudRoot/LeftFire"));
  openEditor(game);
  game.tap("HUD/LayoutEditor/Toolbar/LeftFire");
  closeEditorAndResume(game);
  ASSERT_TRUE(game.shown("HUD/HudRoot/LeftFire"));
  const glm::vec2 at = centerOf(game, "HUD/HudRoot/LeftFire");
  EXPECT_LT(at.x, 640);

  InputControl& in = game.at<InputControl>("Player");
  engine::Input& input = *game.world().system<engine::Input>();
  input.queueTouch(3, engine::TouchAction::Down, at);
  game.frames(5);
  EXPECT_TRUE(in.fireHold);
  input.queueTouch(3, engine::TouchAction::Up);
  game.frames(2);
  EXPECT_FALSE(in.fireHold);
  // Both thumbs on fire: lifting one keeps the gun firing, lifting both stops it.
  input.queueTouch(3, engine::TouchAction::Down, at);
  input.queueTouch(4, engine::TouchAction::Down, centerOf(game, "HUD/HudRoot/Fire"));
  game.frames(3);
  input.queueTouch(3, engine::TouchAction::Up);
  game.frames(3);
  EXPECT_TRUE(in.fireHold) << "lifting the left thumb stopped the right one's fire";
  input.queueTouch(3, engine::TouchAction::Down, at);
  game.frames(2);
  input.queueTouch(4, engine::TouchAction::Up);
  game.frames(3);
  EXPECT_TRUE(in.fireHold) << "lifting the right thumb stopped the left one's fire";
  input.queueTouch(3, engine::TouchAction::Up);
  game.frames(2);
  EXPECT_FALSE(in.fireHold);

  UIController::instanse->AutoAimPress(false);
  game.frames(2);
  EXPECT_FALSE(game.shown("HUD/HudRoot/Fire"));
  EXPECT_FALSE(game.shown("HUD/HudRoot/LeftFire"));
}

// What the code keeps and what it refuses, byte by byte.
TEST(TouchLayout, CodeKeepsEveryFieldAndRefusesDamage) {
  TouchLayout l;
  l.canvasWidth = 1600;
  l.mirrored = true;
  l[TouchControl::Fire] = {true, {1404, 200}, 1.4f, 0.52f, true};
  l[TouchControl::LeftFire] = {true, {300, 480}, 0.8f, 1.0f, true};
  l[TouchControl::Stick] = {true, {188, 192}, 1.8f, 0.2f, true};
  std::string error;
  const std::string code = encodeLayout(l);
  const std::optional<TouchLayout> back = decodeLayout("  " + code + "\n", error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(*back == l);
  EXPECT_EQ(encodeLayout(*back), code);

  struct Case {
    std::string code;
    const char* says;
  };
  std::string flipped = code;
  flipped[30] = flipped[30] == 'x' ? 'y' : 'x';
  const std::vector<Case> cases{{"", "empty"},
                                {"GG" + code.substr(2), "begin with FF"},
                                {code.substr(0, code.size() - 3), "characters, not"},
                                {code + "AA", "characters, not"},
                                {flipped, "character is wrong"},
                                {code.substr(0, 5) + "!" + code.substr(6), "no code holds '!'"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeLayout(c.code, error)) << c.code;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.code << ": " << error;
  }
}

}  // namespace
