// The real "MainMenu" worked with a game controller's d-pad and A button alone: the d-pad moves
// the focus from button to button (each step to another one that a finger could reach), and A
// works the focused button, here the settings and then the settings' Controls screen.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

using engine::PadButton;

class PadMenu {
 public:
  explicit PadMenu(FrontendApp& game) : game_(game), input_(*game.world().system<engine::Input>()) {
    input_.queuePadConnected(true, false);
    game_.frames(1);
  }
  void tap(PadButton b) {
    input_.queuePadButton(b, true);
    game_.frames(1);
    input_.queuePadButton(b, false);
    game_.frames(1);
  }
  /// The path of the focused button ("" when none).
  std::string focused() {
    for (engine::ui::Button* b : game_.world().findObjectsOfType<engine::ui::Button>())
      if (b->focused) {
        std::string path = b->gameObject().name();
        for (const engine::GameObject* p = b->gameObject().parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
      }
    return "";
  }
  /// Steps the focus toward the button at `path`, as a player looking at the screen does (the
  /// way it lies from the focus, the larger offset first); false when it never gets there.
  bool focusOn(const std::string& path) {
    auto* ui = game_.world().system<engine::ui::UiSystem>();
    const auto target = ui->rectOf(game_.object(path));
    if (!target) return false;
    for (int i = 0; i < 12 && focused() != path; ++i) {
      const std::string now = focused();
      const auto here = now.empty() ? std::nullopt : ui->rectOf(game_.object(now));
      const glm::vec2 d = here ? target->center() - here->center() : glm::vec2(0, -1);
      tap(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft)
                                        : (d.y > 0 ? PadButton::DpadUp : PadButton::DpadDown));
    }
    return focused() == path;
  }

 private:
  FrontendApp& game_;
  engine::Input& input_;
};

TEST(PadMenu, TheDpadMovesTheFocusAndAWorksTheFocusedButton) {
  DataDir data;
  FrontendApp game(data.path);
  game.loadMenuAsReturningPlayer();
  PadMenu pad(game);
  EXPECT_EQ(pad.focused(), "") << "no focus before the d-pad is used";
  std::set<std::string> visited;
  for (PadButton way : {PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadRight, PadButton::DpadUp,
                        PadButton::DpadLeft}) {
    const std::string before = pad.focused();
    pad.tap(way);
    const std::string now = pad.focused();
    EXPECT_NE(now, "");
    if (!before.empty() && now != before) visited.insert(now);
  }
  EXPECT_GE(visited.size(), 2u) << "the focus did not move between buttons";

  // To the settings button and into the settings, then to their Controls button.
  ASSERT_TRUE(pad.focusOn("MainMenu/MainMenuScreen/Settings")) << "the d-pad never reached the settings button";
  pad.tap(PadButton::A);
  EXPECT_TRUE(game.shown("MainMenu/Settings"));
  EXPECT_FALSE(game.shown("MainMenu/MainMenuScreen"));
  ASSERT_TRUE(pad.focusOn("MainMenu/Settings/ControlsButton")) << "the d-pad never reached the Controls button";
  pad.tap(PadButton::A);
  EXPECT_TRUE(game.shown("MainMenu/Controls/Screen"));
  // A finger takes over: the focus goes.
  game.tap("MainMenu/Controls/Screen/KeysTab");
  EXPECT_EQ(pad.focused(), "");
}

}  // namespace
}  // namespace frontend_test
