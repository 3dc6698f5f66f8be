// The main menu's web links, tapped as a player would: the rate-us, more-games and privacy
// buttons hand their configured addresses to the platform's opener, and only those.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "frontend/WebPages.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

TEST(WebLinks, MenuButtonsOpenTheConfiguredPagesThroughTheOpener) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("isPlayedOnce", 1);
  game.store().setInt("StartCashAwarded", 1);
  std::vector<std::string> opened;
  game.world().app().setUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game.load("MainMenu");
  engine::FindOptions everywhere;
  everywhere.includeInactive = true;
  WebPages* pages = game.world().findObjectOfType<WebPages>(everywhere);
  ASSERT_NE(pages, nullptr);

  game.wait(1.2);  // the rate-us reminder comes up on a later launch
  ASSERT_TRUE(game.shown("RateUs/Reminder"));
  game.tap("RateUs/Reminder/Rate");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), pages->storePagePrefix + game.world().app().applicationId());

  game.wait(1.0);  // the menu itself comes up two seconds after start
  ASSERT_TRUE(game.shown("MainMenu/MainMenuScreen"));
  game.tap("MainMenu/MainMenuScreen/MoreGames");
  game.tap("MainMenu/PopUp/More Games/Yes");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back(), pages->developerPage);

  const auto privacy = [&game] {
    game.tap("MainMenu/MainMenuScreen/Settings");
    game.tap("MainMenu/Settings/Privacy");
    game.tap("MainMenu/PopUp/Privacy Policy/Yes");
  };
  privacy();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened.back(), pages->privacyPolicy);

  // A configured address that does not check out is refused at the button too.
  pages->privacyPolicy = "https://fieldfire.example.com@evil.example.net/privacy";
  engine::LogCapture log;
  game.tap("MainMenu/Settings/Back");
  privacy();
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(log.contains("not opening \"https://fieldfire.example.com@evil.example.net/privacy\"")) << log.text();
}

}  // namespace
}  // namespace frontend_test
