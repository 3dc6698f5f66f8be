// The small pieces scenes carry: the mission text put into a localised label, the pulse of the
// level highlight, and the two other ways a start-up scene can reach the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localization.h"
#include "frontend/ChangeTranslationKey.h"
#include "frontend/LevelBtnController.h"
#include "frontend/StartupSteps.h"
#include "gameplay/LevelController.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

// The order of the members matters: game is built from data.path, so data must come first, and it
// then also outlives game.
struct Bits : ::testing::Test {
  DataDir data;
  FrontendApp game{data.path};
  void SetUp() override { game.load("Sandbox"); }
};

TEST_F(Bits, TheMissionTextFollowsTheCurrentLevelsTerm) {
  game.world().system<engine::ui::Localization>()->setTable("en", {{"Mission/L3", "Clear the compound."}});
  // The hub and its level stay hidden: only the values are read.
  engine::GameObject& hub = game.world().createObject("Hub");
  hub.setActive(false);
  auto& controller = hub.addComponent<GameController>();
  auto& level = hub.addComponent<LevelController>();
  controller.level = &level;
  // The component under test is handed only its label below; the level is set up behind this
  // static pointer.
  GameController::instance = &controller;

  // The first key has an entry in the table and must replace both the term and the shown text; the
  // empty one must change nothing. Each round builds a fresh object, so the second cannot inherit
  // the first one's term.
  for (const char* key : {"Mission/L3", ""}) {
    engine::GameObject& text = game.world().createObject("MissionText");
    text.addComponent<engine::ui::Label>().text = "as the scene gave it";
    auto& localized = text.addComponent<engine::ui::Localize>();
    localized.term = "Mission/Old";
    level.translationKey = key;
    // The label is assigned after addComponent returns but before any frame runs, so the frame
    // below is the first to find it set.
    text.addComponent<ChangeTranslationKey>().missionDetail = &localized;
    game.frames(1);
    if (*key) {
      EXPECT_EQ(localized.term, "Mission/L3");
      EXPECT_EQ(text.getComponent<engine::ui::Label>()->text, "Clear the compound.");
    } else {
      EXPECT_EQ(localized.term, "Mission/Old") << "an empty key leaves the term as it was";
    }
  }
}

TEST_F(Bits, TheHighlightPulsesBetweenFullAndAThirdWhileShown) {
  engine::GameObject& glow = game.world().createObject("Glow");
  auto& image = glow.addComponent<engine::ui::Image>();
  image.color = {1, 0.5f, 0.2f, 1};
  glow.addComponent<LevelBtnAnimationController>();
  // 1.5 alpha per second: down to 0.3 in under half a second, back to full in as long again.
  std::vector<float> alphas;
  // At 60 frames a second the fall of 0.7 takes 0.7 / 1.5 = 0.47 s, about 28 frames, and the way
  // back as many. Full alpha returns near frame 56, which leaves some ten frames for the second
  // fall.
  for (int frame = 0; frame < 66; ++frame) {
    game.frames(1);
    alphas.push_back(image.alpha());
  }
  // The search compares floats exactly, so the pulse has to stop on 0.3 itself; a step to 0.29 or
  // a turn at 0.31 would fail.
  const auto low = std::find(alphas.begin(), alphas.end(), 0.3f);
  ASSERT_NE(low, alphas.end());
  EXPECT_LT(low - alphas.begin(), 30);
  // Starting from the low point keeps the full alpha of the first frames from counting as the
  // return.
  EXPECT_NE(std::find(low, alphas.end(), 1.0f), alphas.end());
  EXPECT_LT(alphas.back(), 1.0f) << "and down again";
  for (float a : alphas) EXPECT_TRUE(a >= 0.3f && a <= 1.0f) << a;
  EXPECT_FLOAT_EQ(image.color.r, 1);
  glow.setActive(false);
  const float stopped = image.alpha();
  game.wait(0.2);
  EXPECT_EQ(image.alpha(), stopped);
}

TEST_F(Bits, TheTimedSplashLoadsTheMenuAfterFiveSeconds) {
  // A stopped clock to start from: adding the component must set the scale back to 1 at once, as
  // it is read before any frame has run.
  game.world().time().setTimeScale(0);
  game.world().createObject("Splash").addComponent<LoadGame>();
  EXPECT_EQ(game.world().time().timeScale(), 1.0f);
  // The two waits bracket the five seconds: still the old scene at 4.9, the menu by 5.1.
  game.wait(4.9);
  EXPECT_EQ(game.world().scenes().activeName(), "Sandbox");
  game.wait(0.2);
  EXPECT_EQ(game.world().scenes().activeName(), "MainMenu");
}

TEST_F(Bits, TheIntroButtonCoversTheScreenAndLoadsTheMenu) {
  engine::GameObject& cover = game.world().createObject("Cover");
  cover.setActive(false);
  auto& intro = game.world().createObject("Intro").addComponent<IntroSceneController>();
  intro.loadingScreen = &cover;
  intro.startGameOnClick();
  // Checked before the next frame, which brings the menu in place of the scene the cover was made
  // in.
  EXPECT_TRUE(cover.activeSelf());
  game.frames(1);
  EXPECT_EQ(game.world().scenes().activeName(), "MainMenu");
}

}  // namespace
}  // namespace frontend_test
