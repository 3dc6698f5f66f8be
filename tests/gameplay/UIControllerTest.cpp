/*
 * Drives the in-game UI controller and three small text and fade effects through a `HubWorld`,
 * calling button handlers directly and reading back object visibility, stored values and the
 * master volume. Each test gets a fresh hub from the fixture. Values the controller reads at start
 * must be stored before `hub.start()`, while the effect tests never start the hub and put their
 * components on objects of their own. Time passes only through `hub.run()` and `hub.frame()`, so a
 * result that needs time is checked after one of them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLayer.h"
#include "gameplay/Fade_InController.h"
#include "gameplay/HUDTextEffectController.h"
#include "gameplay/ScoreTextScript.h"
#include "tests/gameplay/HubWorld.h"

using namespace hub_test;

namespace {

struct UIControllerTest : ::testing::Test {
  HubWorld hub;
  float masterVolume() { return hub.world.service<engine::AudioLayer>()->masterVolume(); }
};

TEST_F(UIControllerTest, ThreeContinuesAreOfferedInARunAndNoneWithoutAVideo) {
  hub.start();
  // One entry per game over in a row. The fourth finds the three continues used up: no button, and
  // the failure count goes back to 0.
  const bool offered[] = {true, true, true, false};
  const int failedOnTrot[] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    hub.ui->showGameOver();
    EXPECT_EQ(hub.ui->FailContinueButton->activeSelf(), offered[i]) << "game over " << i + 1;
    EXPECT_EQ(Globals::levelsFailedOnTrot, failedOnTrot[i]);
  }
  EXPECT_EQ(Globals::RewardedLoop, 3);

  // With the loop count back at 0 a continue is due again, so only the missing video can hide the
  // button. A refused offer must not use up a continue.
  Globals::RewardedLoop = 0;
  hub.ads().setSettings({.rewardedAvailable = false});
  hub.ui->showGameOver();
  EXPECT_FALSE(hub.ui->FailContinueButton->activeSelf());
  EXPECT_EQ(Globals::RewardedLoop, 0);
}

// Two different endings are used, one per direction: winning level 5 leaves a stored 12 alone, and
// raises a stored 3 to 5.
TEST_F(UIControllerTest, AWonLevelRaisesLevelsClearedButNeverLowersIt) {
  hub.start();
  Globals::currentLevelNumber = 5;
  hub.store.setInt("LevelsCleared", 12);
  hub.ui->showMissionCompleteUI(1, 100, 0, 0, 100, 50);
  EXPECT_EQ(hub.store.getInt("LevelsCleared"), 12);
  hub.store.setInt("LevelsCleared", 3);
  hub.ui->showHostageLevelComplete();
  EXPECT_EQ(hub.store.getInt("LevelsCleared"), 5);
}

TEST_F(UIControllerTest, GrenadeButtonsByLevel) {
  struct Case {
    int level;
    bool level5FailedOnce;
    bool grenade, flashbang, instructions;
  };
  const Case cases[] = {
      {1, false, false, false, false}, {4, false, false, false, false}, {5, false, false, false, false},
      {5, true, false, true, true},    {6, false, true, true, false},   {15, false, false, false, false},
      {16, false, true, true, false},
  };
  hub.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Globals::currentLevelNumber = c.level;
    hub.store.setInt("isLevel5FailedOnce", c.level5FailedOnce ? 1 : 0);
    // Rows without the failure start with the button hidden, so on levels 6 and 16 it is
    // `setUpHUdButton` that shows it.
    hub.ui->flashbangBtn->setActive(c.level5FailedOnce);  // stays as it was on that path
    // The level 5 row that shows the popup would otherwise leak into the level 6 row, which
    // expects it hidden.
    hub.ui->flashBangInstructionPopup->setActive(false);
    hub.ui->setUpHUdButton();
    EXPECT_EQ(hub.ui->grenadeBtn->activeSelf(), c.grenade);
    EXPECT_EQ(hub.ui->flashbangBtn->activeSelf(), c.flashbang);
    EXPECT_EQ(hub.ui->flashBangInstructionPopup->activeSelf(), c.instructions);
  }
  hub.ui->gotFlashBangInstructions();
  EXPECT_TRUE(hub.ui->hudParent->activeSelf());
  EXPECT_TRUE(hub.ui->flashbangBtn->activeSelf());
}

TEST_F(UIControllerTest, TheSoundToggleAndThePauseMenuWithSoundOff) {
  hub.start();
  hub.ui->soundsBtnOnClick();
  EXPECT_EQ(hub.store.getInt("Sound"), 0);
  EXPECT_EQ(masterVolume(), 0);
  // Opening the menu with sound stored as off must take the "off" picture and leave the volume at
  // 0.
  hub.ui->showPauseMenu();
  EXPECT_EQ(hub.ui->soundsImg->sprite.name, "sound_off");
  EXPECT_EQ(masterVolume(), 0);
  EXPECT_TRUE(hub.ui->pauseMenuParent->activeSelf());
  EXPECT_FALSE(hub.ui->hudParent->activeSelf());
  hub.ui->soundsBtnOnClick();
  EXPECT_EQ(hub.store.getInt("Sound"), 1);
  EXPECT_EQ(hub.ui->soundsImg->sprite.name, "sound_on");
  EXPECT_EQ(masterVolume(), 1);
}

TEST_F(UIControllerTest, TheSensitivitySliderStoresItsValueAndTunesTheLook) {
  // The two keys get different values to tell which is read: the start takes `MySliderValue`, the
  // pause menu takes `Sensitivity`.
  hub.store.setFloat("MySliderValue", 0.3f);
  hub.store.setFloat("Sensitivity", 0.6f);
  hub.start();
  EXPECT_FLOAT_EQ(hub.ui->sensitivityslider->value(), 0.3f);
  hub.ui->showPauseMenu();
  EXPECT_FLOAT_EQ(hub.ui->sensitivityslider->value(), 0.6f);
  EXPECT_FLOAT_EQ(hub.store.getFloat("MySliderValue"), 0.3f);  // showing the menu writes nothing
  hub.ui->sensitivityslider->setValue(0.8f);
  // Moving the slider is followed by an explicit call of its handler, which writes both keys and
  // passes the new sensitivity to the look.
  hub.ui->sensitivitySliderOnClick();
  EXPECT_FLOAT_EQ(hub.store.getFloat("Sensitivity"), 0.8f);
  EXPECT_FLOAT_EQ(hub.store.getFloat("MySliderValue"), 0.8f);
  EXPECT_FLOAT_EQ(hub.ui->smoothMouseLook->sensitivity, 2.5f);
}

TEST_F(UIControllerTest, TheAutoFireToggleIsSaved) {
  hub.start();
  EXPECT_TRUE(hub.ui->isAutoAim);  // no stored choice: automatic fire
  // The pause menu marks the mode in use.
  EXPECT_TRUE(hub.ui->autoFireChosen->activeSelf());
  EXPECT_FALSE(hub.ui->manualFireChosen->activeSelf());
  // True means manual fire, the opposite sense of `isAutoAim`.
  hub.ui->AutoAimPress(true);
  EXPECT_EQ(hub.store.getString("isManualShoot"), "YES");
  EXPECT_FALSE(hub.ui->isAutoAim);
  EXPECT_TRUE(hub.ui->fireButton->activeSelf());
  EXPECT_FALSE(hub.ui->autoShootBtn->activeSelf());
  EXPECT_TRUE(hub.ui->manualFireChosen->activeSelf());
  EXPECT_FALSE(hub.ui->autoFireChosen->activeSelf());
  hub.ui->AutoAimPress(false);
  EXPECT_EQ(hub.store.getString("isManualShoot"), "NO");
  EXPECT_TRUE(hub.ui->isAutoAim);
  EXPECT_FALSE(hub.ui->fireButton->activeSelf());
  EXPECT_TRUE(hub.ui->autoFireChosen->activeSelf());
}

TEST_F(UIControllerTest, AVideoClosedEarlyPaysNothingAndTheNextOnePaysOnce) {
  hub.start();
  hub.ui->showMissionCompleteUI(7, 700, 2, 100, 73, 36);
  // 700 + 100 + 36 = 836; the finished video below adds the same again, giving 1672.
  ASSERT_EQ(hub.store.getInt("Dollars"), 836);
  hub.ads().setSettings({.rewardedAvailable = true, .completes = false});
  hub.gc->doubleRewardOnClick();
  hub.run(1.0);
  EXPECT_EQ(hub.store.getInt("Dollars"), 836);
  hub.ads().setSettings({.rewardedAvailable = true, .completes = true});
  hub.gc->doubleRewardOnClick();
  hub.run(1.0);
  EXPECT_EQ(hub.store.getInt("Dollars"), 1672);
  EXPECT_EQ(hub.text(hub.ui->totalRewardText), "1672");
}

TEST_F(UIControllerTest, TheHeadShotPopUpRisesFadesAndHidesItself) {
  GameObject& pop = hub.world.createObject("HeadShot");
  // The object stays inactive until its label is wired, because activation itself sets the height
  // to 50 and the alpha to 1, before any frame runs. The alpha of 0.2 makes that reset visible.
  pop.setActive(false);
  auto& effect = pop.addComponent<HUDTextEffectController>();
  effect.text = &pop.addComponent<engine::ui::Label>();
  effect.text->color = {1, 0, 0, 0.2f};
  pop.setActive(true);
  EXPECT_EQ(pop.transform().localPosition().y, 50);
  EXPECT_EQ(effect.text->color.a, 1);
  hub.run(0.3);
  const float y = pop.transform().localPosition().y;
  EXPECT_GT(y, 50);
  EXPECT_LT(effect.text->color.a, 1);
  pop.setActive(true);  // shown again while rising: the rise goes on from where it is
  hub.frame();
  EXPECT_GT(pop.transform().localPosition().y, y);
  hub.run(3.0);
  EXPECT_FALSE(pop.activeSelf());
  EXPECT_GE(pop.transform().localPosition().y, 140);
}

TEST_F(UIControllerTest, TheFadeGoesToBlackInFourThirdsOfASecond) {
  GameObject& cover = hub.world.createObject("Cover");
  cover.setActive(false);
  auto& image = cover.addComponent<engine::ui::Image>();
  cover.addComponent<Fade_InController>();
  cover.setActive(true);
  EXPECT_EQ(image.color, (engine::Color{0, 0, 0, 0}));
  hub.run(0.5);
  // Half a second of a 4/3 second fade: 0.5 / (4/3) = 0.375. After 1.5 seconds in all, the alpha
  // must have stopped at exactly 1.
  EXPECT_NEAR(image.color.a, 0.375, 0.03);
  hub.run(1.0);
  EXPECT_EQ(image.color, (engine::Color{0, 0, 0, 1}));
}

TEST_F(UIControllerTest, WorldTextRisesAndGoesAwayAfterItsFadeTime) {
  GameObject& score = hub.world.createObject("Score");
  score.addComponent<engine::ui::Label>();
  score.addComponent<ScoreTextScript>().fadeTime = 0.5f;
  // The text destroys its own object, so the end is checked through this reference and `score`
  // must not be used after the last run.
  Ref<GameObject> alive(&score);
  hub.run(0.25);
  // Halfway through the 0.5 second fade it has risen 0.25, one unit a second, and lost half its
  // alpha.
  EXPECT_NEAR(score.transform().position().y, 0.25, 0.05);
  EXPECT_NEAR(score.getComponent<engine::ui::Label>()->color.a, 0.5, 0.05);
  hub.run(0.4);
  EXPECT_FALSE(alive);
}

}  // namespace
