// Start-up: the first-run defaults, the loading screen that brings up the main menu, and the
// loading screen's progress text, scene switch and ad hook.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "frontend/Loading.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

// Runs start-up twice over one data directory, then drives the loading screen alone in a small
// host scene. The first part shows that defaults are stored on the first run only and that both
// runs end in the main menu. The second follows a load frame by frame through the progress bar,
// the held scene switch and the ad flag, which depends on the name of the scene being loaded.
TEST(Startup, TheFirstStartWritesTheDefaultsOnceAndEveryStartReachesTheMenu) {
  DataDir data;
  {
    // The inner block destroys the first app before the second opens the same directory, so the
    // second run sees only what was stored.
    FrontendApp game(data.path);
    game.load("Startup");
    EXPECT_EQ(game.store().getInt("isfirsttime"), 1);
    EXPECT_EQ(game.store().getString("isManualShoot"), "YES");
    EXPECT_EQ(game.store().getString("Animation"), "Played");
    EXPECT_TRUE(game.shown("Startup/Logo"));

    game.wait(0.4);
    EXPECT_EQ(game.world().find("Startup/LoadingScreen"), nullptr) << "the loading screen comes after 0.5 s";
    game.wait(0.2);
    ASSERT_NE(game.world().find("Startup/LoadingScreen"), nullptr) << "placed under the start-up canvas";
    game.wait(0.8);
    EXPECT_EQ(game.world().scenes().activeName(), "MainMenu");
    // A value other than the default is needed here, or a second writing of the defaults would go
    // unnoticed.
    game.store().setString("isManualShoot", "NO");  // the player chose automatic fire since
  }
  FrontendApp again(data.path);
  again.load("Startup");
  EXPECT_EQ(again.store().getString("isManualShoot"), "NO") << "the defaults are written once";
  again.wait(1.4);
  EXPECT_EQ(again.world().scenes().activeName(), "MainMenu");
}

// Members are built in the order declared, so the scenes and the data directory exist before the
// app starts.
struct LoadingScreen : ::testing::Test {
  ContentWithScenes content{"LoadHost", "Gameplay"};
  DataDir data;
  FrontendApp game{data.path};
  Loading* loading = nullptr;

  void SetUp() override {
    game.load("LoadHost");
    engine::GameObject* screen = game.world().instantiate("menu_loading_screen", glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(screen, nullptr);
    loading = screen->getComponent<Loading>();
    ASSERT_NE(loading, nullptr);
  }
  std::string percent() { return game.at<engine::ui::Label>("LoadingScreen/Bar/Percent").text; }
};

// The engine moves a load's progress at the end of each frame; the screen reads it the next.
TEST_F(LoadingScreen, ShowsTheProgressAndReleasesTheSwitchAtReady) {
  loading->LoadScene("Gameplay");
  ASSERT_TRUE(loading->asynchOperation);
  EXPECT_FALSE(loading->asynchOperation->allowSceneActivation);
  game.wait(0.25);
  // Taken before the extra frame, since the bar will show this value while the load itself has
  // already moved on.
  const float progress = loading->asynchOperation->progress;
  game.frames(1);
  EXPECT_FLOAT_EQ(game.at<engine::ui::Image>("LoadingScreen/Bar/Fill").fillAmount(), progress);
  EXPECT_EQ(percent(), loadingPercentText(progress));

  while (loading->asynchOperation->progress < 0.9f) game.frames(1);
  EXPECT_FALSE(loading->asynchOperation->allowSceneActivation) << "the load waits at 0.9";
  EXPECT_EQ(game.world().scenes().activeName(), "LoadHost");
  // One frame is enough: the screen reads 0.9, allows the activation, and the scene changes within
  // that same frame.
  game.frames(1);
  EXPECT_EQ(game.world().scenes().activeName(), "Gameplay");
}

TEST_F(LoadingScreen, TheAdHookWaitsForHalfTheLoadOfASceneNamedGameplay) {
  loading->LoadScene("Gameplay");
  EXPECT_TRUE(loading->ShowAds);
  // The last pass takes the progress beyond 0.5 with the flag still set, because the screen has
  // not read that value yet; the frame after the loop clears it.
  while (loading->asynchOperation->progress <= 0.5f) {
    game.frames(1);
    EXPECT_TRUE(loading->ShowAds);
  }
  game.frames(1);
  EXPECT_FALSE(loading->ShowAds) << "called once, then cleared";

  for (const char* other : {"MainMenu", "LoadHost"}) {
    loading->LoadScene(other);
    EXPECT_FALSE(loading->ShowAds) << other;
  }
  // Loading by build index must resolve to the same scene name and leave the flag unset as well.
  loading->LoadScene(game.world().scenes().buildIndexOf("MainMenu"));
  EXPECT_FALSE(loading->ShowAds);
  EXPECT_EQ(loading->asynchOperation->scene, "MainMenu");
}

}  // namespace
}  // namespace frontend_test
