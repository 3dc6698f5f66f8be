// Playing "GameplayClassic" as a player does, through its real HUD: the pause and the end screens
// hold the game still whatever slow motion wants, the flashbang's white-out fades, the throwable
// counters follow the stock a throw spends, and the ammunition display follows the gun in hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "enemies/AI.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

// Empty references are skipped, so the result can be shorter than levelEnemies, and an index names
// the same soldier in two calls only while none of them disappears in between.
std::vector<glm::vec3> soldierPositions(ClassicScene& scene) {
  std::vector<glm::vec3> at;
  for (auto& ai : scene.level().levelEnemies)
    if (AI* a = ai.get()) at.push_back(a->transform().position());
  return at;
}

// The size check comes first because the loop indexes both lists together; a soldier lost or added
// since the snapshot fails there instead of reading past the end. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void expectSoldiersStill(ClassicScene& scene, const std::vector<glm::vec3>& before) {
  const std::vector<glm::vec3> now = soldierPositions(scene);
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) EXPECT_LT(glm::distance(now[i], before[i]), 1e-4f) << "soldier " << i;
}

/// The soldiers know where the player is and come for him.
void wakeSoldiers(ClassicScene& scene) { scene.level().playerEnterInRange(scene.gc().fpsPlayer); }

// Dereferences without a check, so the scene must have been loaded before this is called.
UIController& hud(ClassicScene& scene) { return *scene.gc().ui.get(); }
// A missing label yields a text that no expected count equals, so the comparison fails with a
// readable message instead of crashing.
std::string text(const engine::Ref<engine::ui::Label>& label) { return label.get() ? label->text : "(no label)"; }

// --- Pause and end screens ------------------------------------------------------------------------

TEST(ClassicPause, ThePauseButtonStopsTheFightUntilResumeAndSlowMotionWaitsForIt) {
  ClassicScene scene(2);
  scene.play();
  wakeSoldiers(scene);
  // The slow motion has to outlast every wait below, since the last check expects it to be still
  // in force after the pause.
  scene.player().StartBulletTime(30);
  scene.wait(1.0);
  engine::Time& time = scene.world().time();
  ASSERT_LT(time.timeScale(), 0.9f) << "slow motion did not start";

  scene.tap("HUD/HudRoot/Pause");
  ASSERT_TRUE(scene.shown("HUD/Pause"));
  // Taken after the tap, whose own frames may still move the soldiers; only movement behind the
  // pause screen counts.
  const auto before = soldierPositions(scene);
  const float health = scene.player().hitPoints;
  // The wait counts frames, not game time: 4.0 gives 240 frames, so it ends even though the game
  // clock stands still.
  scene.wait(4.0);
  EXPECT_EQ(time.timeScale(), 0.f);
  expectSoldiersStill(scene, before);
  EXPECT_EQ(scene.player().hitPoints, health);
  EXPECT_FALSE(scene.shown("HUD/GameOver"));

  scene.tap("HUD/Pause/Resume");
  // One frame lets the resume take effect. Only a scale above zero is asked for here, because slow
  // motion may already be pulling it down again.
  scene.frames(1);
  EXPECT_GT(time.timeScale(), 0.f);
  scene.wait(1.0);
  // The slow motion still running takes the game back down once it runs again.
  EXPECT_NEAR(time.timeScale(), scene.player().bulletTimeSpeed, 0.05f);
}

TEST(ClassicPause, TheHintDetailsHoldTheGameUntilGotIt) {
  ClassicScene scene(2);
  scene.play();
  wakeSoldiers(scene);
  scene.wait(0.5);
  scene.tap("HUD/HintMenu/HintOpen");
  const auto before = soldierPositions(scene);
  scene.wait(3.0);
  EXPECT_EQ(scene.world().time().timeScale(), 0.f);
  expectSoldiersStill(scene, before);
  scene.tap("HUD/HintMenu/HintPanel/Card/GotIt");
  scene.frames(1);
  // No slow motion was started in this test, so the scale must return to exactly 1, unlike after
  // the pause above.
  EXPECT_EQ(scene.world().time().timeScale(), 1.f);
}

/// A soldier's bullet that lands inside a physics step, as every shot of the fight does.
class LethalShot : public engine::Component {
 public:
  engine::Ref<FPSPlayer> target;
  void onFixedUpdate() override {
    // The health test stops the shots once the player is down; otherwise each further physics step
    // would apply the damage again.
    if (FPSPlayer* p = target.get(); p && p->hitPoints > 0) p->ApplyDamage(500, {}, false);
  }
};

TEST(ClassicPause, ADeathInAPhysicsStepLeavesTheGameStoppedBehindTheGameOverScreen) {
  ClassicScene scene(2);
  scene.play();
  wakeSoldiers(scene);
  scene.wait(1.0);
  // Sits on the game controller's own object, so it runs with the scene's physics steps; the half
  // second that follows gives it 30 frames to strike and the end screen time to appear.
  scene.gc().gameObject().addComponent<LethalShot>().target = &scene.player();
  scene.wait(0.5);
  ASSERT_TRUE(scene.shown("HUD/GameOver"));
  const auto before = soldierPositions(scene);
  scene.wait(3.0);
  EXPECT_EQ(scene.world().time().timeScale(), 0.f);
  expectSoldiersStill(scene, before);
}

// --- The flashbang's white-out --------------------------------------------------------------------

TEST(ClassicFlashbang, TheWhiteOutRisesAndFadesAwayLeavingTheHud) {
  ClassicScene scene(1);
  engine::KeyValueStore& store = scene.store();
  // The stock and the fire mode go into the store before play() loads the scene, so the level
  // starts with them.
  store.setInt("Flashbang", 2);
  store.setString("isManualShoot", "YES");
  scene.play();
  scene.gc().selectBomb(2);
  // Half a second to draw the flashbang before fire is tapped; a tap that comes too early puts the
  // throwable back, as the stock test below shows for the grenade.
  scene.wait(0.5);
  scene.tap("HUD/HudRoot/Fire");
  scene.wait(2.2);
  engine::GameObject& whiteOut = *scene.object("HUD/WhiteOut");
  ASSERT_TRUE(whiteOut.activeSelf()) << "no white-out 2 s after the throw";
  auto* glare = whiteOut.getComponentInChildren<engine::ui::Graphic>();
  ASSERT_NE(glare, nullptr);
  EXPECT_GT(glare->alpha(), 0.9f);
  scene.wait(2.0);
  // About 4.2 s after the throw the object itself must be switched off, not merely transparent, so
  // that nothing of it stays over the HUD.
  EXPECT_FALSE(whiteOut.activeSelf());
  EXPECT_TRUE(scene.shown("HUD/HudRoot"));
}

// --- Throwable stock ------------------------------------------------------------------------------

TEST(ClassicThrowables, CountersShowTheStockAndEachThrowSpendsOneOfIt) {
  ClassicScene scene(1);
  engine::KeyValueStore& store = scene.store();
  store.setInt("Grenades", 2);
  store.setInt("Flashbang", 10);
  store.setString("isManualShoot", "YES");
  scene.play();
  UIController& ui = hud(scene);
  EXPECT_EQ(text(ui.grenadeCountText), "2");
  EXPECT_EQ(text(ui.flashbangCountText), "10");

  // Let go before the grenade is even drawn: it goes back in the pocket.
  scene.gc().selectBomb(1);
  scene.tap("HUD/HudRoot/Fire");
  scene.wait(1.5);
  EXPECT_EQ(scene.store().getInt("Grenades"), 2);

  // Starting from 2, the first throw must leave 1 and the second 0, in the store and on the
  // counter alike.
  for (int left : {1, 0}) {
    scene.gc().selectBomb(1);
    ASSERT_TRUE(scene.gc().isGrenadeSelected);
    // 0.6 s is 36 frames, enough to have the grenade in hand; the tap right after selecting,
    // above, spent nothing.
    scene.wait(0.6);
    scene.tap("HUD/HudRoot/Fire");
    scene.wait(1.5);
    EXPECT_EQ(scene.store().getInt("Grenades"), left);
    EXPECT_EQ(text(ui.grenadeCountText), std::to_string(left));
  }
  // None left: the button takes nothing in hand and the next press of fire shoots the gun.
  scene.gc().selectBomb(1);
  EXPECT_FALSE(scene.gc().isGrenadeSelected);
  WeaponBehavior& rifle = *scene.gc().weapons[0].get();
  const int rounds = rifle.bulletsLeft;
  // Held rather than tapped, for 18 frames between press and release, and the check accepts any
  // number of rounds fired.
  scene.hold("HUD/HudRoot/Fire", 0.3);
  EXPECT_LT(rifle.bulletsLeft, rounds);

  scene.wait(1.0);
  scene.gc().selectBomb(2);
  scene.wait(0.6);
  scene.tap("HUD/HudRoot/Fire");
  // Looks a single frame after the tap, so the stock has to drop with the throw itself and not
  // when the flashbang goes off.
  scene.frames(1);
  EXPECT_EQ(scene.store().getInt("Flashbang"), 9);  // the purchase stays, less the one thrown
  EXPECT_EQ(text(ui.flashbangCountText), "9");
}

TEST(ClassicThrowables, WithAutomaticFireTheGrenadeButtonThrowsAtOnce) {
  ClassicScene scene(1);
  engine::KeyValueStore& store = scene.store();
  store.setInt("Grenades", 3);
  store.setString("isManualShoot", "NO");
  scene.play();
  PlayerWeapons& hands = *scene.gc().playerWeapons.get();
  WeaponBehavior& grenade = *hands.grenadeOrder[0]->getComponent<WeaponBehavior>();
  scene.gc().selectBomb(1);
  // Fire is never tapped here: selecting alone must draw, throw and bring the gun back within
  // these two seconds.
  scene.wait(2.0);
  EXPECT_FALSE(scene.gc().isGrenadeSelected);
  EXPECT_FALSE(scene.gc().input->input->grenadeHold);
  EXPECT_EQ(scene.store().getInt("Grenades"), 2);
  // The weapon's own ammunition is checked beside the stored count, since the store could drop
  // from 3 to 2 without a grenade being thrown.
  EXPECT_EQ(grenade.ammo, 2) << "the grenade never left the hand";
  // currentWeapon counts one higher than the gun index: gun 0 in hand reads as 1.
  EXPECT_EQ(hands.currentWeapon, scene.gc().mainGunIndex + 1);
}

// --- Ammunition display ---------------------------------------------------------------------------

TEST(ClassicAmmo, TheDisplayFollowsTheGunInHand) {
  ClassicScene scene(1);
  engine::KeyValueStore& store = scene.store();
  // The stored value is the gun's index in weapons, which is why the sidearm drawn below is looked
  // up as weapons[2].
  store.setInt("SecondaryWeapon", 2);
  scene.play();
  UIController& ui = hud(scene);
  EXPECT_EQ(text(ui.ammoText), "30/30");
  EXPECT_EQ(text(ui.ammoReserveText), "+150");
  scene.tap("HUD/HudRoot/SecondGun");
  scene.wait(1.5);
  WeaponBehavior& shotgun = *scene.gc().weapons[2].get();
  ASSERT_TRUE(shotgun.gameObject().activeSelf()) << "the shotgun was not drawn";
  // Rounds and reserve are read from the gun itself, so the check holds whatever it starts with;
  // only the magazine size of 8 is fixed.
  EXPECT_EQ(text(ui.ammoText), std::to_string(shotgun.bulletsLeft) + "/8");
  EXPECT_EQ(text(ui.ammoReserveText), "+" + std::to_string(shotgun.ammo));
  scene.tap("HUD/HudRoot/MainGun");
  scene.wait(1.5);
  // Nothing was fired, so switching away and back must show the main gun's full magazine again.
  EXPECT_EQ(text(ui.ammoText), "30/30");
}

}  // namespace
