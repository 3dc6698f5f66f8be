// Magazines and reserves: when a reload may start, the automatic reload, magazine and
// shell-by-shell reloads, and the cancels by sprinting and by firing.
#include "WeaponTestRig.h"

namespace weapon_test {
namespace {

struct AmmoReload : ::testing::Test {
  Rig rig;
  WeaponBehavior& gun = rig.addWeapon("Rifle");
  AmmoReload() {
    gun.bulletsPerClip = gun.bulletsToReload = 30;
    gun.reloadTime = 1.5f;
    gun.fireRate = 0.1f;
  }
  void pressReload() {
    rig.input->reloadPress = true;
    rig.frame();
    rig.input->reloadPress = false;
  }
};

TEST_F(AmmoReload, AMagazineReloadMovesWhatTheReserveHas) {
  gun.bulletsLeft = 5;
  gun.ammo = 10;
  rig.start(1);
  pressReload();
  EXPECT_TRUE(rig.sights->reloading);
  rig.run(1.4);
  EXPECT_EQ(gun.bulletsLeft, 5);
  rig.run(0.2);
  EXPECT_FALSE(rig.sights->reloading);
  EXPECT_EQ(gun.bulletsLeft, 15);
  EXPECT_EQ(gun.ammo, 0);
}

TEST_F(AmmoReload, AnEmptyMagazineReloadsItselfFireRateAfterTheLastShot) {
  gun.bulletsLeft = 1;
  gun.ammo = 100;
  rig.start(1);
  rig.input->fireHold = true;
  rig.frame();
  rig.input->fireHold = false;
  ASSERT_EQ(gun.bulletsLeft, 0);
  const double shot = rig.now();
  while (!rig.sights->reloading && rig.now() < shot + 1) rig.frame();
  EXPECT_NEAR(rig.now() - shot, 0.1, 0.02);
  rig.run(1.55);
  EXPECT_EQ(gun.bulletsLeft, 30);
  EXPECT_EQ(gun.ammo, 70);
}

TEST_F(AmmoReload, AReloadIsRefusedWhenItCannotHelp) {
  rig.start(1);
  struct Case {
    const char* name;
    int left, reserve;
    bool fireHeld;
    bool allowed;
  };
  for (const Case& c : {Case{"room and rounds", 10, 50, false, true}, Case{"full magazine", 30, 50, false, false},
                        Case{"empty reserve", 10, 0, false, false}, Case{"fire held", 10, 50, true, false}}) {
    SCOPED_TRACE(c.name);
    gun.CancelReload();
    rig.sights->reloading = false;
    gun.bulletsLeft = c.left;
    gun.ammo = c.reserve;
    rig.input->fireHold = c.fireHeld;
    gun.semiAuto = true;
    gun.semiState = true;  // the held fire does not shoot
    EXPECT_EQ(gun.CheckForReload(), c.allowed);
    EXPECT_EQ(rig.sights->reloading, c.allowed);
  }
}

TEST_F(AmmoReload, NoReloadStartsInTheFirstTwoSecondsOfALevel) {
  gun.bulletsLeft = 0;
  gun.ammo = 60;
  rig.start(1, 1.0);
  EXPECT_TRUE(gun.CheckForReload());  // allowed, but the routine gives up while the level settles
  EXPECT_FALSE(rig.sights->reloading);
  rig.run(1.2);  // then the automatic reload takes over
  EXPECT_TRUE(rig.sights->reloading);
}

TEST_F(AmmoReload, ShellByShellLoadsTheFirstShellAtOnceAndClosesWithTheLastSound) {
  gun.bulletsPerClip = 8;
  gun.bulletsToReload = 1;
  gun.bulletsLeft = 2;
  gun.ammo = 20;
  gun.reloadTime = 0.5f;
  rig.start(1);
  pressReload();
  EXPECT_EQ(gun.bulletsLeft, 3);  // the first shell at once
  std::vector<double> steps{rig.now()};
  while (gun.bulletsLeft < 8 && rig.now() < steps[0] + 5) {
    const int before = gun.bulletsLeft;
    rig.frame();
    if (gun.bulletsLeft != before) steps.push_back(rig.now());
  }
  ASSERT_EQ(steps.size(), 6u);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.5, 0.02);
  EXPECT_EQ(gun.ammo, 14);
  EXPECT_FALSE(rig.sights->reloading);  // the closing step ends the reload
  EXPECT_NEAR(gun.reloadLastStartTime, steps.back(), 1e-4);
  rig.frame();
  EXPECT_TRUE(gun.lastReload);
  rig.run(1.3);
  EXPECT_FALSE(gun.lastReload);
  EXPECT_EQ(gun.bulletsLeft, 8);
}

TEST_F(AmmoReload, FiringCutsAShellReloadOnceTwoShellsAreInAndAStepHasPassed) {
  gun.bulletsPerClip = 8;
  gun.bulletsToReload = 1;
  gun.bulletsLeft = 0;
  gun.ammo = 20;
  gun.reloadTime = 0.51f;  // off the frame grid, so the shot and the next step never tie
  gun.semiAuto = true;
  rig.start(1);  // the empty magazine starts its own reload
  ASSERT_TRUE(rig.sights->reloading);
  ASSERT_EQ(gun.bulletsLeft, 1);
  const double began = gun.reloadStartTime;
  rig.input->fireHold = true;
  while (gun.shotsFired == 0 && rig.now() < began + 3) rig.frame();
  // Two shells in at began + 0.51; a full step after that the shot goes.
  EXPECT_NEAR(rig.now() - began, 1.03, 0.04);
  EXPECT_EQ(gun.bulletsLeft, 1);
  EXPECT_FALSE(rig.sights->reloading);
  EXPECT_EQ(gun.bulletsReloaded, 0);
  rig.run(1.0);
  EXPECT_EQ(gun.bulletsLeft, 1);  // no further shells after the cut
}

TEST_F(AmmoReload, SprintingPastHalfWayCompletesAMagazineReloadAndBeforeItCancels) {
  struct Case {
    double at;
    int left, reserve;
  };
  for (Case c : {Case{0.6, 30, 70}, Case{0.4, 0, 100}}) {
    SCOPED_TRACE(c.at);
    Rig rig;
    WeaponBehavior& gun = rig.addWeapon("Rifle");
    gun.bulletsPerClip = gun.bulletsToReload = 30;
    gun.bulletsLeft = 0;
    gun.ammo = 100;
    gun.reloadTime = 1.0f;
    rig.start(1);  // the empty magazine starts its own reload
    ASSERT_TRUE(rig.sights->reloading);
    const double began = gun.reloadStartTime;
    while (rig.now() < began + c.at) rig.frame();
    rig.walker->sprintActive = rig.walker->moving = rig.walker->canRun = true;
    rig.frame();
    EXPECT_FALSE(rig.sights->reloading);
    EXPECT_EQ(gun.bulletsLeft, c.left);
    EXPECT_EQ(gun.ammo, c.reserve);
  }
}

}  // namespace
}  // namespace weapon_test
