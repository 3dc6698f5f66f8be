// The main menu's pop-ups as a player meets them: one pop-up at a time when the rate-us reminder
// and the welcome reward both want the screen.
#include <gtest/gtest.h>

#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

TEST(MenuPopUps, OnASecondStartTheWelcomeWaitsUntilTheRateUsReminderIsClosed) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("isPlayedOnce", 1);  // launched before, the welcome reward not yet taken
  game.load("MainMenu");
  const char* const reminder = "RateUs/Reminder";
  const char* const welcome = "MainMenu/WelcomeMsg";

  game.wait(1.1);
  ASSERT_TRUE(game.shown(reminder));
  game.wait(2.0);
  ASSERT_TRUE(game.shown("MainMenu/MainMenuScreen"));
  EXPECT_FALSE(game.shown(welcome)) << "the welcome does not open over the reminder";
  game.tap("MainMenu/WelcomeMsg/Take");
  EXPECT_EQ(game.store().getInt("StartCashAwarded", 0), 0);

  game.tap("RateUs/Reminder/No");
  EXPECT_FALSE(game.shown(reminder));
  EXPECT_TRUE(game.shown(welcome)) << "its turn comes as the reminder closes";
  game.tap("MainMenu/WelcomeMsg/Take");
  EXPECT_FALSE(game.shown(welcome));
  game.wait(0.6);
  EXPECT_EQ(game.store().getInt("Dollars", 0), 1000);
  EXPECT_EQ(game.store().getInt("StartCashAwarded", 0), 1);
}

}  // namespace
}  // namespace frontend_test
