// Fire modes, the fire gate and the fire clock, in a real physics world with the audio clock.
#include "WeaponTestRig.h"

namespace weapon_test {
namespace {

struct WeaponFire : ::testing::Test {
  Rig rig;
  WeaponBehavior& gun = rig.addWeapon("Rifle");
  WeaponFire() {
    gun.bulletsPerClip = gun.bulletsToReload = gun.bulletsLeft = 200;
    gun.fireRate = 0.1f;
  }
  /// Shots fired while the fire input is held for `seconds`, then released.
  int hold(double seconds) {
    const int before = gun.shotsFired;
    rig.input->fireHold = true;
    rig.run(seconds);
    rig.input->fireHold = false;
    rig.frame();
    return gun.shotsFired - before;
  }
};

TEST_F(WeaponFire, SemiAutomaticFiresOncePerPressHoweverLongItIsHeld) {
  gun.semiAuto = true;
  rig.start(1);
  EXPECT_EQ(hold(1.0), 1);
  EXPECT_EQ(hold(0.05), 1);
  EXPECT_EQ(gun.bulletsLeft, 198);
}

TEST_F(WeaponFire, ABurstFiresExactlyItsCountPerPressEvenWhenTheInputIsLetGo) {
  gun.burstFire = true;
  gun.burstShots = 3;
  rig.start(1);
  EXPECT_EQ(hold(1.0), 3);
  EXPECT_EQ(hold(kFrame), 1);  // a tap starts the burst...
  rig.run(0.5);
  EXPECT_EQ(gun.shotsFired, 6);  // ...which runs to its count
}

TEST_F(WeaponFire, AutomaticFireKeepsTenShotsASecondAndShootsAtOnceAfterAPause) {
  rig.start(1);
  rig.input->fireHold = true;
  rig.run(1.0);
  const int afterOne = gun.shotsFired;
  rig.run(1.0);
  EXPECT_EQ(gun.shotsFired - afterOne, 10);
  EXPECT_FALSE(gun.usingGameClock());
  // The schedule keeps exact steps on the audio clock although frames fall every 1/60 s.
  EXPECT_NEAR(gun.nextFireTime - gun.lastFireTime, 0.1, 1e-6);
  rig.input->fireHold = false;
  rig.run(0.5);
  const int before = gun.shotsFired;
  rig.input->fireHold = true;
  rig.frame();
  EXPECT_EQ(gun.shotsFired, before + 1);
}

TEST_F(WeaponFire, TheClockLooksAheadSoAShotComesBeforeItsScheduledSound) {
  rig.start(1);
  rig.input->fireHold = true;
  rig.frame();
  ASSERT_EQ(gun.shotsFired, 1);
  // The next shot is due 0.1 s after the first; it goes when the clock is within the look-ahead.
  const double due = gun.nextFireTime;
  while (gun.shotsFired == 1) rig.frame();
  EXPECT_LT(gun.time, due);
  EXPECT_GE(gun.time, due - gun.schedulingTime);
  EXPECT_DOUBLE_EQ(gun.lastFireTime, due);
}

TEST_F(WeaponFire, SlowWeaponsRunOnTheGameClock) {
  gun.fireRate = 0.5f;
  rig.start(1);
  // 0, then the look-ahead brings the second shot 0.1 s forward, then every 0.5 s: 0.4, 0.9, 1.4, 1.9.
  EXPECT_EQ(hold(2.0), 5);
  EXPECT_TRUE(gun.usingGameClock());
}

TEST_F(WeaponFire, TheFireModeInputCyclesTheModes) {
  gun.fireModeSelectable = true;
  gun.burstFire = true;
  gun.burstAndAuto = true;
  rig.start(1);
  struct Mode {
    bool semi, burst;
  };
  // burst -> automatic -> semi-automatic -> burst
  for (Mode expected : {Mode{false, false}, Mode{true, false}, Mode{false, true}}) {
    rig.input->fireModePress = true;
    rig.frame();
    rig.frame();  // held: still one switch
    rig.input->fireModePress = false;
    rig.frame();
    EXPECT_EQ(gun.semiAuto, expected.semi);
    EXPECT_EQ(gun.burstFire, expected.burst);
  }
}

TEST(WeaponGate, ADrawnWeaponWaitsForItsReadyTimeAndTheEndOfTheSwitch) {
  struct Case {
    float readyTime;
    double quietUntil;  // seconds after the switch began
  };
  // A switch waits 0.2 s before the draw and blocks fire for 0.87 s; the ready time counts from the draw.
  for (Case c : {Case{0.0f, 0.87}, Case{1.0f, 1.2}}) {
    SCOPED_TRACE(c.readyTime);
    Rig rig;
    rig.addWeapon("Rifle").bulletsLeft = 30;
    WeaponBehavior& pistol = rig.addWeapon("Pistol");
    pistol.readyTime = c.readyTime;
    pistol.semiAuto = true;
    pistol.bulletsLeft = pistol.bulletsPerClip = pistol.bulletsToReload = 10;
    rig.start(1);
    const double began = rig.now();
    rig.weapons->startRoutine(rig.weapons->SelectWeapon(2, false, false));
    rig.input->fireHold = true;
    while (rig.now() < began + c.quietUntil - 0.05) rig.frame();
    EXPECT_EQ(rig.weapons->currentWeapon, 2);
    EXPECT_EQ(pistol.shotsFired, 0);
    rig.run(0.15);
    EXPECT_EQ(pistol.shotsFired, 1);
  }
}

TEST_F(WeaponFire, RunningBlocksFireAndTheArmsRecoverAfterTheRun) {
  gun.recoveryTimeAmt = 0.35f;
  rig.start(1);
  rig.walker->canRun = true;
  rig.input->fireHold = true;
  rig.run(0.5);
  EXPECT_EQ(gun.shotsFired, 0);
  EXPECT_FALSE(gun.canShoot);
  rig.walker->canRun = false;
  rig.run(0.3);
  EXPECT_EQ(gun.shotsFired, 0);
  rig.run(0.1);
  EXPECT_EQ(gun.shotsFired, 1);
}

TEST_F(WeaponFire, AnEmptyWeaponClicksOncePerPressAndUnderWaterToo) {
  gun.bulletsLeft = 0;
  gun.ammo = 0;
  rig.start(1);
  auto clicks = [&] { return static_cast<int>(rig.audio.system().voiceCount()); };
  rig.input->fireHold = true;
  rig.frame();
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(gun.cantFireState);
  rig.run(1.0);
  EXPECT_EQ(gun.shotsFired, 0);
  EXPECT_EQ(clicks(), 0);  // the click is over and no second one came while held
  rig.input->fireHold = false;
  rig.frame();
  EXPECT_FALSE(gun.cantFireState);

  gun.bulletsLeft = 10;
  rig.walker->holdingBreath = true;
  gun.fireableUnderwater = false;
  rig.input->fireHold = true;
  rig.run(0.3);
  EXPECT_EQ(gun.shotsFired, 0);
  EXPECT_TRUE(gun.waterFireState);
}

}  // namespace
}  // namespace weapon_test
