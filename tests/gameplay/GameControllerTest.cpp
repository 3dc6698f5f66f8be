/*
 * Runs a GameController inside a small test world and checks what the player and the game's
 * records would show: UI texts and panels, stored values, input flags and sent events. Tests put
 * settings, globals and extra scene objects in place before hub.start(), because the start-up
 * checks expect them to have been taken up there. After that they call the controller's button
 * handlers or kill enemies, and let time pass with hub.frame() or hub.run(seconds). Delayed
 * effects are bracketed by two checks, one just before the moment they are due and one just after.
 */
#include <gtest/gtest.h>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "tests/gameplay/HubWorld.h"

using namespace hub_test;

namespace {

// GoogleTest builds a new fixture object for each test, so every test works on its own hub, with
// nothing carried over from the world of the one before.
struct GameControllerTest : ::testing::Test {
  HubWorld hub;
};

TEST_F(GameControllerTest, SceneStartShowsTheLevelPlacesThePlayerAndOpensTheStartScreen) {
  // Level numbers count from 1 while gc->levels counts from 0, so level 2 must show levels[1] and
  // hide levels[0].
  Globals::currentLevelNumber = 2;
  Globals::selectedGunType = SelectedGunType::Sniper;
  hub.store.setInt("SelectedGunIndex", 0);
  hub.start();

  EXPECT_FALSE(hub.gc->levels[0]->activeSelf());
  EXPECT_TRUE(hub.gc->levels[1]->activeSelf());
  // The links must hold both ways: the controller points at the level it chose, and that level
  // points back at the controller.
  EXPECT_EQ(hub.gc->level.get(), hub.levels[1]);
  EXPECT_EQ(hub.levels[1]->gc.get(), hub.gc);
  EXPECT_EQ(GameController::instance.get(), hub.gc);
  EXPECT_NEAR(hub.player->transform().position().x, 20, 1e-4);
  EXPECT_NEAR(engine::quatToEuler(hub.player->transform().rotation()).y, 90, 1e-3);
  EXPECT_EQ(hub.weapons->firstWeapon, 1);
  EXPECT_TRUE(hub.gc->shootBtn->activeSelf());  // "isManualShoot" defaults to "YES" here
  EXPECT_TRUE(hub.gc->seceondryGunButton->activeSelf());
  EXPECT_FALSE(hub.gc->mainGunBottun->activeSelf());
  EXPECT_TRUE(hub.sent("Assault_Sniper"));
  EXPECT_EQ(hub.count("Start_Campaign_Solo_Level_02"), 1);

  EXPECT_EQ(hub.text(hub.ui->missionDetailText), "Level 2");
  EXPECT_EQ(hub.text(hub.ui->ammoText), "30/30");
  EXPECT_EQ(hub.text(hub.ui->enemyCount), "6");
  // The button waits at scale 0 and then grows. It is still 0 at 0.45 s, has begun to grow by 0.55
  // s, and is at exactly 1 by 0.85 s, so the wait ends between the first two checks.
  EXPECT_EQ(hub.ui->startMissionBtn->transform().localScale().x, 0);
  hub.run(0.45);
  EXPECT_EQ(hub.ui->startMissionBtn->transform().localScale().x, 0);
  hub.run(0.1);
  EXPECT_TRUE(hub.ui->startMissionBtn->activeSelf());
  EXPECT_GT(hub.ui->startMissionBtn->transform().localScale().x, 0);
  hub.run(0.3);  // grown in 0.3 s
  EXPECT_EQ(hub.ui->startMissionBtn->transform().localScale().x, 1);

  hub.gc->startMissionOnClick();
  hub.frame();
  EXPECT_FALSE(hub.ui->levelStartParent->activeSelf());
  EXPECT_TRUE(hub.ui->hudParent->activeSelf());

  // The HUD shows the health truncated toward zero.
  hub.body->hitPoints = 72.9f;
  // With 12 of 30 rounds left the text reads 12/30 and the fill is 12 / 30 = 0.4. The frame that
  // follows lets the HUD pick up both changed values.
  hub.rifle->bulletsLeft = 12;
  hub.frame();
  EXPECT_EQ(hub.gc->playerHP, 72);
  EXPECT_EQ(hub.text(hub.ui->HPText), "72");
  EXPECT_EQ(hub.text(hub.ui->ammoText), "12/30");
  EXPECT_FLOAT_EQ(hub.ui->ammoFillImage->fillAmount(), 0.4f);
}

TEST_F(GameControllerTest, MissionRewardArrivesAfterOneAndAHalfSecondsAndDoublesAfterAVideo) {
  hub.start();
  // The total is raised to 7 so that the seventh kill is the one that completes the mission.
  hub.level().totalEnemiesCount = 7;
  hub.gc->AddHeadShot();
  hub.gc->AddHeadShot();
  EXPECT_TRUE(hub.ui->headShotEffect->activeSelf());
  hub.body->hitPoints = 73;
  // Fire is held down by hand so the check after the last kill can show that completing the
  // mission lets go of it.
  hub.input->fireHold = true;
  hub.frame();
  hub.kill(7);
  EXPECT_FALSE(hub.input->fireHold);
  hub.run(1.4);
  EXPECT_FALSE(hub.ui->missionCompleteParent->activeSelf());
  hub.run(0.2);
  ASSERT_TRUE(hub.ui->missionCompleteParent->activeSelf());
  // Seven kills at 100 give 700, two head shots at 50 give 100, and 73 health gives half, 36.5,
  // cut to 36. The sum is 836, and the stored dollars equal it because nothing was stored before.
  EXPECT_EQ(hub.text(hub.ui->enemiesKilledBonus), "700");
  EXPECT_EQ(hub.text(hub.ui->headShotsBonus), "100");
  EXPECT_EQ(hub.text(hub.ui->healthRemainingBonus), "36");
  EXPECT_EQ(hub.text(hub.ui->healthRemainingVal), "73%");
  EXPECT_EQ(hub.text(hub.ui->totalRewardText), "836");
  EXPECT_EQ(hub.store.getInt("Dollars"), 836);
  EXPECT_EQ(hub.store.getInt("LevelsCleared"), 1);
  EXPECT_TRUE(hub.sent("Complete_Mission"));
  EXPECT_TRUE(hub.sent("Complete_Campaign_Solo_Level_01"));
  ASSERT_TRUE(hub.ui->doubleRewardBtn->interactable);

  // Doubling pays the same 836 once more, so both the stored dollars and the total shown become
  // 1672. The button then goes dead, which keeps the reward from being claimed twice.
  hub.gc->doubleRewardOnClick();
  EXPECT_TRUE(hub.sent("RewardedClaim_Campaign_Solo_Level_01"));
  hub.run(1.0);
  EXPECT_EQ(hub.store.getInt("Dollars"), 1672);
  EXPECT_EQ(hub.text(hub.ui->totalRewardText), "1672");
  EXPECT_FALSE(hub.ui->doubleRewardBtn->interactable);
}

TEST_F(GameControllerTest, EveryKillAtOrAboveTheTotalCompletesAgainButPaysOnlyWhatItAdds) {
  hub.start();
  // The level needs six kills: five leave no completion pending, and the sixth schedules it.
  hub.kill(5);
  EXPECT_FALSE(hub.gc->isInvoking("callMissionComplete"));
  hub.kill(1);
  EXPECT_TRUE(hub.gc->isInvoking("callMissionComplete"));
  hub.run(1.6);
  EXPECT_EQ(hub.text(hub.ui->enemiesKilledVal), "6");
  const int afterSix = hub.store.getInt("Dollars");
  // A seventh kill schedules completion again. The kill count shown moves to 7, but the dollars
  // grow by just the 100 for that kill, not by the whole reward again, and Complete_Mission is
  // still counted once.
  hub.kill(1);
  EXPECT_TRUE(hub.gc->isInvoking("callMissionComplete"));
  hub.run(1.6);
  EXPECT_EQ(hub.text(hub.ui->enemiesKilledVal), "7");
  EXPECT_EQ(hub.store.getInt("Dollars"), afterSix + 100);
  EXPECT_EQ(hub.count("Complete_Mission"), 1);
}

TEST_F(GameControllerTest, OnlyTheFirstOutcomeSendsItsLevelEventAndAContinueKeepsTheMusicSilent) {
  hub.start();
  // The music needs time to become audible; otherwise the silence checked after the game over
  // would prove nothing.
  hub.run(0.5);
  ASSERT_GT(hub.gc->music->volume, 0);
  hub.gc->setGameOver();
  EXPECT_EQ(hub.world.time().timeScale(), 0);
  EXPECT_EQ(hub.gc->music->volume, 0);
  EXPECT_TRUE(hub.sent("Fail_Campaign_Solo_Level_01"));
  ASSERT_TRUE(hub.ui->FailContinueButton->activeSelf());

  // Continuing after a failure gives back 50 health, restarts time and swaps the game-over screen
  // for the HUD.
  hub.ui->ResumeGame();
  hub.run(1.0);
  EXPECT_EQ(hub.body->hitPoints, 50);
  EXPECT_EQ(hub.world.time().timeScale(), 1);
  EXPECT_TRUE(hub.ui->hudParent->activeSelf());
  EXPECT_FALSE(hub.ui->gameOverParent->activeSelf());

  // The mission can still be won after a continue, and its screen appears, but the failure was the
  // first outcome, so no completion event goes out and the music stays at 0.
  hub.kill(6);
  hub.run(1.6);
  EXPECT_TRUE(hub.ui->missionCompleteParent->activeSelf());
  EXPECT_FALSE(hub.sent("Complete_Mission"));
  EXPECT_FALSE(hub.sent("Complete_Campaign_Solo_Level_01"));
  EXPECT_EQ(hub.gc->music->volume, 0);

  // A second failure sends Fail_Mission again, while the event that names the level stays at one.
  hub.gc->setGameOver();
  EXPECT_EQ(hub.count("Fail_Mission"), 2);
  EXPECT_EQ(hub.count("Fail_Campaign_Solo_Level_01"), 1);
}

TEST_F(GameControllerTest, ASurvivalSceneInACampaignModeSendsNoLevelEvents) {
  // The survival flag is set but Globals::gameMode is not changed to a survival mode; this
  // mismatch is what must keep the level events from being sent.
  hub.gc->isSurvivalMode = true;
  // survivalLevelNo counts from 0, unlike currentLevelNumber, so 1 picks levels[1]. The player
  // still stands at x = 10, the start point of levels[0], because the position comes from
  // survivalModePosition.
  GameController::survivalLevelNo = 1;
  hub.gc->survivalModePosition = {hub.gc->levels[0]->findChild("Start")};
  hub.start();
  EXPECT_EQ(hub.gc->level.get(), hub.levels[1]);
  EXPECT_NEAR(hub.player->transform().position().x, 10, 1e-4);
  hub.gc->setGameOver();
  hub.kill(6);
  // setGameOver stops game time, so it is set running again here to let the delayed completion
  // come due.
  hub.world.time().setTimeScale(1);
  hub.run(1.6);
  EXPECT_TRUE(hub.sent("Fail_Mission"));
  EXPECT_FALSE(hub.sent("Complete_Mission"));  // the failure came first
  // rfind(prefix, 0) gives 0 exactly when the event begins with the prefix. The prefixes run on to
  // the S or C of the mode name, so Fail_Mission itself is allowed.
  for (const std::string& e : hub.events())
    for (const char* prefix : {"Start_", "Fail_S", "Fail_C", "Complete_S", "Complete_C"})
      EXPECT_NE(e.rfind(prefix, 0), 0u) << e;
}

TEST_F(GameControllerTest, TheTowerMapPutsItsWavesInPlaceOfTheFirstLevels) {
  Globals::gameMode = GameMode::Survival_Turrim;
  hub.store.setString("GameMode", "Survival");
  hub.store.setInt("SurvivalChapter", 3);
  GameController::survivalLevelNo = 1;
  hub.gc->isSurvivalMode = true;
  GameObject& tower = hub.world.createObject("Tower", hub.root);
  // The tower and its waves begin hidden, so finding them active after the start shows that the
  // controller turned them on.
  tower.setActive(false);
  hub.gc->towerVillage = &tower;
  for (int i = 0; i < 2; ++i) {
    GameObject& wave = hub.world.createObject("Wave" + std::to_string(i), &tower);
    wave.setActive(false);
    // Three enemies tell a wave apart from the hub's level 2, which has six, so the count read
    // from gc->level shows which of the two was chosen.
    wave.addComponent<LevelController>().totalEnemiesCount = 3;
    hub.gc->towerLevels.push_back(&wave);
  }
  // Each spawn's x is its place in the list counted from 1. With chapter 3 stored the player must
  // stand at x = 3, the third spawn.
  for (float x : {1.f, 2.f, 3.f}) {
    GameObject& p = hub.world.createObject("Spawn", hub.root);
    p.transform().setPosition({x, 0, 0});
    hub.gc->survivalModePosition.push_back(&p);
  }
  hub.start();
  EXPECT_TRUE(tower.activeSelf());
  EXPECT_TRUE(hub.gc->joyStick->activeSelf());
  EXPECT_EQ(hub.gc->levels[1].get(), hub.gc->towerLevels[1].get());
  EXPECT_TRUE(hub.gc->towerLevels[1]->activeSelf());
  EXPECT_EQ(hub.gc->level->totalEnemiesCount, 3);
  EXPECT_NEAR(hub.player->transform().position().x, 3, 1e-4);
  EXPECT_TRUE(hub.sent("Start_Survival_Turrim"));
}

TEST_F(GameControllerTest, AFlashbangStoresWhatIsLeftAndWhitensOutTwoSecondsLaterInGameTime) {
  hub.store.setInt("Flashbang", 3);
  hub.start();
  // Changed after the start, so the scene is already set up and the new number matters just to
  // what follows, here the return of the grenade button.
  Globals::currentLevelNumber = 6;
  hub.gc->selectBomb(2);
  EXPECT_TRUE(hub.gc->isGrenadeSelected);
  EXPECT_TRUE(Globals::isFlashSelected);
  EXPECT_TRUE(hub.input->grenadeHold);
  EXPECT_EQ(hub.weapons->currentGrenade, 1);
  EXPECT_EQ(hub.weapons->GrenadeWeaponBehaviorComponent->gameObject().name(), "Flashbang");

  hub.weapons->pullGrenadeState = true;  // the stand-in flashbang is up
  // While a grenade is selected the fire button throws it: one of the three stored flashbangs is
  // spent and the selection ends. The next frame brings weapon 1 back to hand.
  hub.gc->onFireBtnDown();
  EXPECT_EQ(hub.store.getInt("Flashbang"), 2);
  EXPECT_EQ(hub.text(hub.ui->flashbangCountText), "2");
  EXPECT_FALSE(hub.input->grenadeHold);
  EXPECT_FALSE(hub.gc->isGrenadeSelected);
  EXPECT_TRUE(hub.ui->grenadeBtn->activeSelf());  // back from level 6 on
  hub.frame();
  EXPECT_EQ(hub.weapons->currentWeapon, 1);
  EXPECT_FALSE(hub.gc->falseEffectObj->activeSelf());
  // The delay counts game time alone. About 1.8 s pass before the pause, the 1.0 s spent paused
  // adds nothing, and the last 0.25 s carries it past 2 s.
  hub.run(1.8);
  EXPECT_FALSE(hub.gc->falseEffectObj->activeSelf());
  hub.gc->pauseGameOnClick();
  hub.run(1.0);
  EXPECT_FALSE(hub.gc->falseEffectObj->activeSelf());
  hub.gc->resumeGameOnclick();
  hub.run(0.25);
  EXPECT_TRUE(hub.gc->falseEffectObj->activeSelf());

  // With no stock, selecting either kind must leave nothing selected.
  hub.store.setInt("Flashbang", 0);
  hub.gc->selectBomb(2);
  EXPECT_FALSE(hub.gc->isGrenadeSelected);
  hub.gc->selectBomb(1);  // no grenades stored
  EXPECT_FALSE(hub.gc->isGrenadeSelected);
}

TEST_F(GameControllerTest, HoldToThrowSpendsTheStoredStockOnRelease) {
  hub.store.setInt("Grenades", 1);
  hub.start();
  hub.gc->throughGrenade(true);
  EXPECT_TRUE(hub.input->grenadeHold);
  // The stock is spent on release, not on press, taking it from 1 to 0. A further press finds
  // none, so it does not raise the hold flag and the count does not fall below 0.
  hub.gc->throughGrenade(false);
  EXPECT_FALSE(hub.input->grenadeHold);
  EXPECT_EQ(hub.store.getInt("Grenades"), 0);
  hub.gc->throughGrenade(true);
  EXPECT_FALSE(hub.input->grenadeHold);
  EXPECT_EQ(hub.store.getInt("Grenades"), 0);
  hub.frame();
  EXPECT_EQ(hub.text(hub.ui->grenadeCountText), "0");
}

TEST_F(GameControllerTest, ButtonsSetTheInputFlagsAndSwitchWeapons) {
  hub.store.setInt("SecondaryWeapon", 1);
  hub.start();
  hub.gc->onFireBtnDown();
  EXPECT_TRUE(hub.input->fireHold);
  hub.gc->onFireBtnUp();
  EXPECT_FALSE(hub.input->fireHold);
  hub.gc->Crouch(true);
  hub.gc->Jump(true);
  EXPECT_TRUE(hub.input->crouchHold);
  EXPECT_TRUE(hub.input->jumpPress);

  // reloadPress acts as a short pulse: it is set at once and has cleared itself within 0.25 s.
  hub.gc->reloadWeapon();
  EXPECT_TRUE(hub.input->reloadPress);
  hub.run(0.25);
  EXPECT_FALSE(hub.input->reloadPress);

  hub.gc->Zooming();
  EXPECT_TRUE(hub.input->zoomHold);
  hub.body->IronsightsComponent->reloading = true;
  hub.gc->Zooming();
  EXPECT_TRUE(hub.input->zoomHold);  // no zoom change while reloading

  // The stored secondary 1 comes to hand as weapon 2, and the main gun as weapon 1. The button of
  // the gun in hand is hidden and the other one shown, so there is always a way to switch back.
  hub.gc->selectSecondaryGun();
  hub.frame();
  EXPECT_EQ(hub.weapons->currentWeapon, 2);
  EXPECT_FALSE(hub.gc->seceondryGunButton->activeSelf());
  EXPECT_TRUE(hub.gc->mainGunBottun->activeSelf());
  hub.gc->selectMainGun();
  hub.frame();
  EXPECT_EQ(hub.weapons->currentWeapon, 1);
  EXPECT_TRUE(hub.gc->seceondryGunButton->activeSelf());
}

TEST_F(GameControllerTest, LeavingFromThePauseMenuAbortsAndFromAnEndScreenGoesHome) {
  hub.start();
  hub.gc->pauseGameOnClick();
  EXPECT_EQ(hub.world.time().timeScale(), 0);
  EXPECT_TRUE(hub.ui->pauseMenuParent->activeSelf());
  EXPECT_TRUE(hub.sent("PauseButton"));
  EXPECT_TRUE(hub.sent("Pause_Campaign_Solo_Level_01"));
  {
    engine::LogCapture quiet;  // this world has no "MainMenu" scene to load
    // Leaving through the UI's loadMainMenu while paused counts as an abort; the controller's
    // toMainMenu, called further down, sends a Home event instead.
    hub.ui->loadMainMenu(false);
  }
  EXPECT_TRUE(hub.sent("Abort_Campaign_Solo_Level_01"));
  EXPECT_TRUE(hub.ui->loadingScreen->activeSelf());
  hub.gc->resumeGameOnclick();
  hub.gc->toMainMenu();
  hub.gc->toNext();
  hub.gc->replayGame();
  EXPECT_TRUE(hub.sent("Home_Campaign_Solo_Level_01"));
  EXPECT_TRUE(hub.sent("Next_Campaign_Solo_Level_01"));
  EXPECT_TRUE(hub.sent("Replay_Campaign_Solo_Level_01"));
}

TEST_F(GameControllerTest, HintStopsTimeUntilItIsDismissed) {
  // These hint objects are made and wired up before the start, with the panel hidden, so that its
  // showing can be put down to showHintOnClick.
  GameObject& hintButton = hub.world.createObject("HintButton", &hub.ui->gameObject());
  GameObject& hintPanel = hub.world.createObject("HintPanel", &hub.ui->gameObject());
  hintPanel.setActive(false);
  hub.ui->hintBtnObj = &hintButton;
  hub.ui->hintDeatilObj = &hintPanel;
  hub.ui->hintDetailText = hub.label("HintText");
  hub.start();
  hub.gc->showHintOnClick();
  EXPECT_EQ(hub.world.time().timeScale(), 0);
  EXPECT_EQ(hub.text(hub.ui->hintDetailText), "Hint 1");
  EXPECT_FALSE(hintButton.activeSelf());
  EXPECT_TRUE(hintPanel.activeSelf());
  hub.gc->hintGotItOnClick();
  EXPECT_EQ(hub.world.time().timeScale(), 1);
  EXPECT_TRUE(hub.ui->hudParent->activeSelf());
  EXPECT_FALSE(hub.ui->hintMenuParent->activeSelf());
}

TEST_F(GameControllerTest, EnvironmentSegmentsHiddenByLevel) {
  // Each row gives a level number and, by index, which of the four segments and two subsegments
  // must still be shown after the set-up.
  struct Case {
    int level;
    std::vector<bool> segments, subsegments;  // shown afterwards
  };
  const Case cases[] = {
      {1, {true, false, false, false}, {false, true}},
      {4, {true, false, false, false}, {true, false}},
      {7, {false, true, false, false}, {true, true}},
      {10, {false, false, true, false}, {true, true}},
      {18, {false, true, true, false}, {true, true}},
      {21, {true, true, true, true}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // New objects are made for every row, so a segment hidden for one level cannot carry over into
    // the next. setUpEnvoirment is called directly, without starting the scene.
    hub.gc->segments.clear();
    hub.gc->subsegments.clear();
    for (int i = 0; i < 4; ++i) hub.gc->segments.push_back(&hub.world.createObject("Segment"));
    for (int i = 0; i < 2; ++i) hub.gc->subsegments.push_back(&hub.world.createObject("Sub"));
    Globals::currentLevelNumber = c.level;
    hub.gc->setUpEnvoirment();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hub.gc->segments[i]->activeSelf(), c.segments[i]) << "segment " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(hub.gc->subsegments[i]->activeSelf(), c.subsegments[i]) << "sub " << i;
  }
}

TEST_F(GameControllerTest, MissingSceneReferencesAreReportedOnceAndSkipped) {
  hub.gc->ui = nullptr;
  hub.gc->weapons.clear();
  // The capture must exist before the start, since the level-start screen is among the steps
  // reported as skipped.
  engine::LogCapture log;
  hub.start();
  hub.run(0.1);
  hub.gc->startMissionOnClick();
  hub.gc->setGameOver();
  EXPECT_TRUE(log.contains("GameController on \"Hub\": field ui is empty; the level-start screen skipped"));
  EXPECT_TRUE(log.contains("weapons has no entry 0 (it has 0); updateAmmoInfo skipped"));
  const std::string once = "field ui is empty; the HUD counters skipped";
  const std::string& text = log.text();
  // Equal first and last positions mean the text has no second copy, even though the HUD goes on
  // updating during the run.
  EXPECT_EQ(text.find(once), text.rfind(once));
  // The failure event must go out even with no UI to show the game-over screen.
  EXPECT_TRUE(hub.sent("Fail_Mission"));
}

}  // namespace
