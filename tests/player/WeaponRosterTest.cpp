// The game's weapon holder as the levels carry it: nine guns by the shop's gun indices, the two
// throwables, and every gun firing at a target and reloading.
#include <set>
#include <utility>

#include "WeaponTestRig.h"
#include "engine/anim/MotionPlayer.h"

namespace weapon_test {
namespace {

struct WeaponRoster : ::testing::Test {
  Rig rig{"weapon_holder"};
  void SetUp() override {
    ASSERT_NE(rig.holder, nullptr);
    // The thrown bodies belong to the explosives; this rig has none of their parts.
    rig.pools->objRegistry[1].obj = {};
    rig.pools->objRegistry[2].obj = {};
  }
  WeaponBehavior& weapon(int index) { return *rig.weapons->behaviorAt(index); }
};

TEST_F(WeaponRoster, NineGunsAndTwoThrowablesLineUpWithTheGameIndices) {
  rig.start(1, 0.1);
  PlayerWeapons& pw = *rig.weapons;
  ASSERT_EQ(pw.weaponOrder.size(), 12u);
  for (int i = 0; i < 12; ++i) ASSERT_NE(pw.behaviorAt(i), nullptr) << i;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(weapon(i).weaponNumber, i);
  EXPECT_EQ(pw.currentWeapon, 1);
  EXPECT_EQ(pw.grenadeWeapon, 10);
  EXPECT_EQ(pw.grenadeOrder[1]->getComponent<WeaponBehavior>()->weaponNumber, 11);
  // Each gun handles differently: no two share damage and rate of fire.
  std::set<std::pair<int, float>> feel;
  for (int g = 0; g < 9; ++g) feel.insert({weapon(g + 1).damage, weapon(g + 1).fireRate});
  EXPECT_EQ(feel.size(), 9u);
  EXPECT_LT(weapon(3).bulletsToReload, weapon(3).bulletsPerClip);  // the shotgun loads shell by shell
  EXPECT_EQ(weapon(3).projectileCount, 9);
  for (int sniper : {8, 9}) EXPECT_LT(weapon(sniper).zoomFOV, 30) << sniper;
  EXPECT_TRUE(weapon(6).PistolSprintAnim);
  EXPECT_TRUE(weapon(10).fireOnRelease);
  EXPECT_FALSE(weapon(10).cycleSelect);

  // The walker tells the holder about a jump; the guns dip on the pivot below it.
  EXPECT_EQ(rig.world.sendMessage(*rig.holder, "PlayJumpAnim"), 1);
  auto* pivot = rig.holder->findChild("Pivot")->getComponent<engine::MotionPlayer>();
  EXPECT_EQ(pivot->currentClip(), "WeaponJump");
  EXPECT_TRUE(pivot->isPlaying());
}

TEST_F(WeaponRoster, EveryGunFiresAtATargetAndReloads) {
  rig.box("Wall", {0, 1.6f, 20}, glm::vec3(20, 20, 1), "Stone");
  rig.start(1);
  for (int w = 1; w <= 9; ++w) {
    WeaponBehavior& gun = weapon(w);
    SCOPED_TRACE(gun.gameObject().name());
    rig.weapons->startRoutine(rig.weapons->SelectWeapon(w, false, false));
    rig.run(1.5);
    ASSERT_EQ(rig.weapons->currentWeapon, w);
    const int impacts = rig.effects->impactsShown;
    rig.input->fireHold = true;
    rig.run(0.05);
    rig.input->fireHold = false;
    rig.run(1.5);  // a burst runs out, and a reload waits for the fire rate after the last shot
    EXPECT_GE(gun.shotsFired, 1);
    EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip - gun.shotsFired);
    EXPECT_GE(rig.effects->impactsShown, impacts + 1);
    rig.input->reloadPress = true;
    rig.frame();
    rig.input->reloadPress = false;
    if (gun.isMagazineWeapon()) {
      EXPECT_TRUE(rig.sights->reloading);
    }
    for (double t = 0; t < 6 && gun.bulletsLeft < gun.bulletsPerClip; t += kFrame) rig.frame();
    EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip);
  }
}

}  // namespace
}  // namespace weapon_test
