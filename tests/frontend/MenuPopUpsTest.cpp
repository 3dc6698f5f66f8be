// The main menu's pop-ups as a player meets them: the more-games dialog's two answers, and one
// pop-up at a time when the rate-us reminder and the welcome reward both want the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/WebPages.h"
#include "services/LocalServices.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

int eventCount(FrontendApp& game, const std::string& name) {
  // Kept in a local so that both ends of the count come from the same list. An event sent twice is
  // listed twice, and the count relies on that.
  const std::vector<std::string> names = game.world().system<LocalServices>()->analytics().eventNames();
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(MoreGames, NoCountsTheClickForTheAdHookAndYesOpensTheDeveloperPage) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("StartCashAwarded", 1);
  game.store().setInt("isPlayedOnce", 1);
  game.store().setInt("isRated", 1);
  game.load("MainMenu");
  game.wait(2.1);
  // A reference to the live list, read once after No, when it must be empty, and again after Yes.
  const auto& opened = game.world().app().openedUrls();

  game.tap("MainMenu/MainMenuScreen/MoreGames");
  ASSERT_TRUE(game.shown("MainMenu/PopUp/More Games"));
  EXPECT_EQ(eventCount(game, "MoreGamesButton"), 1);
  game.tap("MainMenu/PopUp/More Games/No");
  EXPECT_FALSE(game.shown("MainMenu/PopUp/More Games"));
  // This event belongs to the answer, while MoreGamesButton belongs to opening the dialog. After
  // two openings and one No, the counts are 2 and 1.
  EXPECT_EQ(eventCount(game, "moregames_clicked"), 1) << "the dialog's No runs the menu's moreGamesOnNo";
  EXPECT_TRUE(opened.empty());

  game.tap("MainMenu/MainMenuScreen/MoreGames");
  game.tap("MainMenu/PopUp/More Games/Yes");
  EXPECT_FALSE(game.shown("MainMenu/PopUp/More Games"));
  engine::FindOptions everywhere;
  // The search takes in inactive objects, so the page holder is found even if its object is
  // switched off at this moment.
  everywhere.includeInactive = true;
  const WebPages* pages = game.world().findObjectOfType<WebPages>(everywhere);
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), pages->developerPage);
  EXPECT_EQ(eventCount(game, "moregames_clicked"), 1) << "Yes is not counted as No";
  EXPECT_EQ(eventCount(game, "MoreGamesButton"), 2);
}

TEST(MenuPopUps, OnASecondStartTheWelcomeWaitsUntilTheRateUsReminderIsClosed) {
  DataDir data;
  FrontendApp game(data.path);
  // Neither isRated nor StartCashAwarded is set, so both pop-ups are due in this run.
  game.store().setInt("isPlayedOnce", 1);  // launched before, the welcome reward not yet taken
  game.load("MainMenu");
  const char* const reminder = "RateUs/Reminder";
  const char* const welcome = "MainMenu/WelcomeMsg";

  game.wait(1.1);
  ASSERT_TRUE(game.shown(reminder));
  // By now 3.1 s have passed since the load and the menu screen is up, so the welcome is held back
  // by the reminder and not by the opening moves.
  game.wait(2.0);
  ASSERT_TRUE(game.shown("MainMenu/MainMenuScreen"));
  EXPECT_FALSE(game.shown(welcome)) << "the welcome does not open over the reminder";
  // A tap on a hidden button does nothing, so the reward can't be taken early behind the reminder.
  game.tap("MainMenu/WelcomeMsg/Take");
  EXPECT_EQ(game.store().getInt("StartCashAwarded", 0), 0);

  game.tap("RateUs/Reminder/No");
  EXPECT_FALSE(game.shown(reminder));
  EXPECT_TRUE(game.shown(welcome)) << "its turn comes as the reminder closes";
  game.tap("MainMenu/WelcomeMsg/Take");
  EXPECT_FALSE(game.shown(welcome));
  // The cash is read only after another 0.6 s, 36 frames, so the test doesn't ask for it to arrive
  // in the same moment as the tap.
  game.wait(0.6);
  EXPECT_EQ(game.store().getInt("Dollars", 0), 1000);
  EXPECT_EQ(game.store().getInt("StartCashAwarded", 0), 1);
}

}  // namespace
}  // namespace frontend_test
