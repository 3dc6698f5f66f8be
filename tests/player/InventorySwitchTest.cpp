// Weapon numbering, the switch, cycling and number keys, the offhand grenade throw with the
// return to the weapon held before, and the pools the thrown bodies come from.
#include "WeaponTestRig.h"

namespace weapon_test {
namespace {

struct InventorySwitch : ::testing::Test {
  Rig rig;
  WeaponBehavior& rifle = rig.addWeapon("Rifle");
  WeaponBehavior& smg = rig.addWeapon("SMG");
  WeaponBehavior& pistol = rig.addWeapon("Pistol");
  WeaponBehavior& grenade = rig.addWeapon("Grenade");
  InventorySwitch() {
    for (WeaponBehavior* w : {&rifle, &smg, &pistol}) w->bulletsLeft = w->bulletsPerClip = w->bulletsToReload = 30;
    smg.haveWeapon = false;
    grenade.cycleSelect = false;
    grenade.fireOnRelease = true;
    grenade.doReload = false;
    grenade.nonReloadWeapon = true;
    grenade.ammo = 2;
    grenade.projectilePoolIndex = 1;  // the rig's small pool of bodies
    grenade.projectileForce = 8;
    grenade.readyTime = 0.3f;
    grenade.fireRate = 0.5f;
    rifle.readyTime = 0.6f;
    rig.weapons->grenadeOrder.emplace_back(&grenade.gameObject());
  }
  void press(bool InputControl::*flag) {
    rig.input->*flag = true;
    rig.frame();
    rig.input->*flag = false;
    rig.run(1.0);  // the switch and its block are over
  }
};

TEST_F(InventorySwitch, WeaponsAreNumberedAndTheFirstWeaponStartsInHand) {
  rig.start(3, 0.1);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);
  EXPECT_EQ(&rig.current(), &pistol);
  EXPECT_EQ(grenade.weaponNumber, 4);
  EXPECT_EQ(rig.weapons->grenadeWeapon, 4);
  EXPECT_TRUE(pistol.gameObject().activeSelf());
  EXPECT_FALSE(rifle.gameObject().activeSelf());
  EXPECT_EQ(rig.weapons->totalWeapons, 2);  // pistol and grenade; the rifle is the backup weapon
  EXPECT_FALSE(rifle.droppable);
}

TEST_F(InventorySwitch, InputSwitchesWaitTwoSecondsThenCycleAndNumberKeysSkipWhatIsNotThere) {
  rig.start(1, 0.5);
  rig.input->selectNextPress = true;
  rig.run(1.0);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);  // too early in the level
  rig.input->selectNextPress = false;
  rig.run(1.0);
  press(&InputControl::selectNextPress);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);  // the SMG isn't carried, the grenade can't be cycled to
  press(&InputControl::selectNextPress);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);  // wrapped
  press(&InputControl::selectPrevPress);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);
  press(&InputControl::selectWeap2Press);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);  // not carried
  press(&InputControl::selectWeap1Press);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  press(&InputControl::holsterPress);
  EXPECT_EQ(rig.weapons->currentWeapon, 0);
}

TEST_F(InventorySwitch, ASwitchLowersPausesAndRaisesAndRefusesWhileTheWeaponIsHidden) {
  rig.start(1);
  const double began = rig.now();
  rig.weapons->startRoutine(rig.weapons->SelectWeapon(3, false, false));
  EXPECT_TRUE(rig.weapons->isSwitching());
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  while (rig.weapons->currentWeapon != 3 && rig.now() < began + 1) rig.frame();
  EXPECT_NEAR(rig.now() - began, 0.2, 0.02);
  EXPECT_LT(pistol.transform().localPosition().y, -0.25f);  // starts low...
  rig.run(0.5);
  EXPECT_FLOAT_EQ(pistol.transform().localPosition().y, 0);  // ...and comes up into place
  EXPECT_FALSE(rifle.gameObject().activeSelf());

  rig.walker->hideWeapon = true;
  rig.weapons->startRoutine(rig.weapons->SelectWeapon(1, false, false));
  rig.run(0.5);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);
}

TEST_F(InventorySwitch, AnOffhandThrowDrawsTheGrenadeThrowsAndReturnsToTheGunSooner) {
  rig.start(1);
  for (auto& copy : rig.pools->objRegistry[1].pooledObjs) copy->addComponent<Fuse>();
  rig.input->grenadeHold = true;
  rig.frame();
  EXPECT_TRUE(rig.weapons->pullGrenadeState);
  EXPECT_EQ(rig.weapons->prevWepToGrenIndex, 1);
  rig.run(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 4);
  EXPECT_TRUE(grenade.pullAnimState);
  rig.run(0.7);  // cooking: the hold counts toward the longest hold
  EXPECT_GT(grenade.fireHoldMult, 0.1f);
  rig.input->grenadeHold = false;
  while (grenade.ammo == 2 && rig.now() < 10) rig.frame();
  EXPECT_EQ(grenade.ammo, 1);
  ASSERT_EQ(rig.pools->objRegistry[1].nextActive, 1);
  GameObject* body = rig.pools->objRegistry[1].pooledObjs[0].get();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeSelf());
  // Cooked for about 1 s of the 3 s longest hold: the fuse is 2 × (1 − hold share) + 0.2.
  const Fuse& fuse = *body->getComponent<Fuse>();
  EXPECT_GT(fuse.fuseTimeAmt, 0.2f);
  EXPECT_LT(fuse.fuseTimeAmt, 2.0f);
  EXPECT_EQ(fuse.WeaponBehaviorComponent.get(), &grenade);
  EXPECT_EQ(grenade.fireHoldMult, 0);  // the hold timers start over
  rig.run(0.1);
  EXPECT_GT(glm::dot(body->getComponent<engine::Rigidbody>()->velocity(), glm::vec3(0, 0, 1)), 1.0f);

  while (rig.weapons->currentWeapon != 1 && rig.now() < 20) rig.frame();
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_FALSE(rig.weapons->pullGrenadeState);
  EXPECT_FALSE(rig.weapons->offhandThrowActive);
  EXPECT_NEAR(rifle.readyTimeAmt, 0.6f * 0.4f, 1e-6f);
  EXPECT_FALSE(rifle.isOffhandThrow);
}

TEST_F(InventorySwitch, AQuickTapOfTheGrenadeControlStillThrowsAndComesBack) {
  rig.start(1);
  rig.input->grenadeHold = true;
  rig.frame();
  rig.input->grenadeHold = false;  // let go before the grenade is even in hand
  rig.run(3.0);
  EXPECT_EQ(grenade.ammo, 1);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_FALSE(rig.weapons->pullGrenadeState);
}

TEST_F(InventorySwitch, AGrenadeInputWithNothingLeftToThrowChangesNothing) {
  grenade.ammo = 0;
  rig.start(1);
  rig.input->grenadeHold = true;
  rig.input->selectGrenPress = true;
  rig.run(1.0);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_FALSE(rig.weapons->pullGrenadeState);
  EXPECT_FALSE(rig.weapons->displayingGrenade);
}

TEST_F(InventorySwitch, DroppingLeavesTheNextGunInHandAndAPickUpGivesTheGunOrItsAmmunition) {
  rig.start(3);
  rig.weapons->DropWeapon(3);
  rig.run(0.5);
  EXPECT_FALSE(pistol.haveWeapon);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);  // the next carried gun, wrapping past the end
  EXPECT_EQ(rig.weapons->totalWeapons, 1);

  rig.weapons->PickUpWeapon(2, 40);
  rig.run(0.5);
  EXPECT_TRUE(smg.haveWeapon);
  EXPECT_EQ(rig.weapons->currentWeapon, 2);
  EXPECT_EQ(smg.ammo, 190);
  smg.maxAmmo = 200;
  rig.weapons->PickUpWeapon(2, 40);  // already carried: only the ammunition, up to its ceiling
  EXPECT_EQ(smg.ammo, 200);
  EXPECT_EQ(rig.weapons->totalWeapons, 2);
}

TEST(ObjectPools, SpawningWrapsToTheOldestCopyAndRecyclingHidesItUnderItsPool) {
  Rig rig;
  rig.start(0, 0.05);
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 4; ++i) spawned.push_back(rig.pools->SpawnPooledObj(1, {float(i), 3, 0}, glm::quat(1, 0, 0, 0)).get());
  ASSERT_NE(spawned[0], nullptr);
  EXPECT_EQ(spawned[3], spawned[0]);  // a pool of three reuses the oldest
  EXPECT_NE(spawned[1], spawned[0]);
  EXPECT_FLOAT_EQ(spawned[0]->transform().position().x, 3);
  EXPECT_EQ(rig.pools->objRegistry[1].nextActive, 1);
  spawned[1]->setParent(nullptr, true);
  rig.pools->RecyclePooledObj(1, spawned[1]);
  EXPECT_FALSE(spawned[1]->activeSelf());
  EXPECT_EQ(spawned[1]->parent(), rig.pools->objRegistry[1].poolParent.get());
  EXPECT_FALSE(rig.pools->SpawnPooledObj(7, {}, glm::quat(1, 0, 0, 0)));  // no such pool: logged, nothing
  // Shell cases go back by themselves after their lifetime.
  rig.run(3.1);
  EXPECT_FALSE(spawned[2]->activeSelf());
}

}  // namespace
}  // namespace weapon_test
