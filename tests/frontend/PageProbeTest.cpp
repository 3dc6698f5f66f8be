// What a web page's tests ask the game: values at scenario addresses, and where on a phone's
// screen a button is, so that a touch there presses it.
#include <gtest/gtest.h>

#include "engine/app/PageProbe.h"
#include "engine/input/Input.h"
#include "engine/reflect/Json.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

// Each probe answers in JSON text. A good read is compared as a whole object, so an extra member
// beside "value" would fail it too.
TEST(PageProbe, ReadsValuesAndNamesWhatItCannotRead) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("StartCashAwarded", 1);
  game.load("MainMenu");
  game.wait(2.5);
  EXPECT_EQ(engine::Json::parse(engine::probeRead(game.world(), "MainMenuController.mainMenuParent.activeSelf")),
            engine::Json({{"value", true}}));
  // One bad address of each kind: an unknown type, an unknown field of a type that was just read,
  // and an object path that leads nowhere.
  for (const char* bad : {"NoSuchType.field", "MainMenuController.noSuchField", "No/Such/Object"}) {
    const engine::Json answer = engine::Json::parse(engine::probeRead(game.world(), bad));
    EXPECT_TRUE(answer.contains("error") && !answer.contains("value")) << bad << ": " << answer.dump();
    EXPECT_TRUE(engine::Json::parse(engine::probeLocate(game.world(), bad)).contains("error")) << bad;
  }
}

TEST(PageProbe, ATouchWhereItLocatesAButtonPressesItOnAPhoneHeldAcross) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("StartCashAwarded", 1);
  game.load("MainMenu");
  engine::Input& input = *game.world().system<engine::Input>();
  // Set before the wait, so that the frames which bring the menu up already run at this window
  // size and the located point belongs to it.
  input.screen().setWindowSize({844.0f, 390.0f});
  game.wait(2.5);
  const engine::Json at = engine::Json::parse(engine::probeLocate(game.world(), "MainMenu/MainMenuScreen/Play"));
  ASSERT_TRUE(at.contains("x")) << at.dump();
  EXPECT_EQ(at["shown"], true);
  // The point is in window units, 844 by 390, while queueTouch takes canvas ones; hence toCanvas
  // for both halves of the touch.
  const glm::vec2 point{at["x"].get<float>(), at["y"].get<float>()};
  EXPECT_GT(point.x, 0.0f);
  EXPECT_LT(point.x, 844.0f);
  EXPECT_GT(point.y, 0.0f);
  EXPECT_LT(point.y, 390.0f);
  // Without this check, a mode selection that was open from the start would pass for the work of
  // the touch.
  ASSERT_FALSE(game.shown("MainMenu/ModeSelection"));
  // Down and up carry the same finger id and point, with a frame between them so that the press is
  // seen before its release.
  input.queueTouch(1, engine::TouchAction::Down, input.screen().toCanvas(point));
  game.frames(1);
  input.queueTouch(1, engine::TouchAction::Up, input.screen().toCanvas(point));
  game.frames(2);
  EXPECT_TRUE(game.shown("MainMenu/ModeSelection"));
}

}  // namespace
}  // namespace frontend_test
