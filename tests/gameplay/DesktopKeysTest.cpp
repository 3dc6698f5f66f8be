// The desktop's keys in the real "GameplayClassic": the number keys, Q and G work the HUD's own
// gun and grenade buttons, so in level 1, with the starting guns and no grenades, they give only
// the main gun and the sidearm; where the grenade buttons show, G and the fire key do what
// tapping those buttons does. The movement keys walk and run with Shift; Space jumps about a
// metre.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InputControl.h"
#include "player/PlayerWeapons.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kHolder = "Player/CameraPivot/MainCamera/Weapons";
// The starting guns: gun 0 (the M4) as the main gun, gun 5 (the pistol) as the sidearm.
constexpr int kMainGun = 1, kSidearm = 6;

void playLevelOne(ClassicScene& scene) {
  scene.store().setString("isManualShoot", "YES");
  scene.play();
}

struct KeyCase {
  const char* key;
  int inHand;  // the weapon index in hand after the key
};

TEST(DesktopKeys, InLevelOneTheKeysGiveOnlyTheGunsInHand) {
  ClassicScene scene(1);
  playLevelOne(scene);
  PlayerWeapons* weapons = scene.at<PlayerWeapons>(kHolder);
  InputControl* controls = scene.at<InputControl>("Player");
  ASSERT_TRUE(weapons && controls && GameController::instance);
  ASSERT_EQ(weapons->currentWeapon, kMainGun);
  const WeaponBehavior* grenade = weapons->GrenadeWeaponBehaviorComponent.get();
  ASSERT_NE(grenade, nullptr);
  const int grenadeAmmo = grenade->ammo;

  const KeyCase keys[] = {{"8", kMainGun}, {"9", kMainGun}, {"3", kMainGun}, {"4", kMainGun}, {"g", kMainGun},
                          {"2", kSidearm}, {"7", kSidearm}, {"g", kSidearm}, {"1", kMainGun}, {"q", kSidearm},
                          {"5", kSidearm}, {"q", kMainGun}};
  for (const KeyCase& k : keys) {
    scene.keyTap(k.key);
    scene.wait(1.2);  // past the switch and the block on the next one
    EXPECT_EQ(weapons->currentWeapon, k.inHand) << "after the key " << k.key;
    EXPECT_FALSE(GameController::instance->isGrenadeSelected) << "after the key " << k.key;
    EXPECT_FALSE(controls->grenadeHold) << "after the key " << k.key;
    EXPECT_FALSE(weapons->pullGrenadeState) << "after the key " << k.key;
    EXPECT_EQ(grenade->ammo, grenadeAmmo) << "after the key " << k.key;
  }
  // The gun switch on the HUD reads the gun in hand.
  EXPECT_TRUE(scene.shown("HUD/HudRoot/SecondGun"));
  EXPECT_FALSE(scene.shown("HUD/HudRoot/MainGun"));
}

// What a player has after the grenade key and after the fire key that follows, or after tapping
// the grenade button and then the fire button, where the grenade buttons show (from level 6).
struct ThrowState {
  bool selected = false, held = false, pulling = false;
  int inHand = -1, ammo = -1, stored = -1;
  std::string counter;
  bool operator==(const ThrowState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ThrowState& s) {
  return os << "{selected " << s.selected << ", held " << s.held << ", pulling " << s.pulling << ", in hand "
            << s.inHand << ", ammo " << s.ammo << ", stored " << s.stored << ", counter \"" << s.counter << "\"}";
}

struct Throw {
  ThrowState inHand, afterFire;
};

Throw grenadeThenFire(bool keys) {
  ClassicScene scene(1);
  scene.store().setInt("Grenades", 2);
  playLevelOne(scene);
  Throw t;
  PlayerWeapons* weapons = scene.at<PlayerWeapons>(kHolder);
  InputControl* controls = scene.at<InputControl>("Player");
  UIController* hud = scene.at<UIController>("HUD");
  if (!weapons || !controls || !hud || !GameController::instance) return t;
  hud->showGrenadeBtns();
  scene.frames(1);
  auto capture = [&] {
    ThrowState s;
    s.selected = GameController::instance->isGrenadeSelected;
    s.held = controls->grenadeHold;
    s.pulling = weapons->pullGrenadeState;
    s.inHand = weapons->currentWeapon;
    s.ammo = weapons->GrenadeWeaponBehaviorComponent ? weapons->GrenadeWeaponBehaviorComponent->ammo : -1;
    s.stored = scene.store().getInt("Grenades", 0);
    s.counter = hud->grenadeCountText ? hud->grenadeCountText->text : "";
    return s;
  };
  if (keys) scene.keyTap("g");
  else scene.tap("HUD/HudRoot/GrenadeBtn");
  scene.wait(1);
  t.inHand = capture();
  if (keys) scene.keyTap("leftctrl");
  else scene.tap("HUD/HudRoot/Fire");
  scene.wait(2);
  t.afterFire = capture();
  return t;
}

TEST(DesktopKeys, WhereTheGrenadeButtonsShowTheGrenadeAndFireKeysDoWhatTheButtonsDo) {
  const Throw byButtons = grenadeThenFire(false);
  const Throw byKeys = grenadeThenFire(true);
  ASSERT_TRUE(byButtons.inHand.selected) << "the grenade button did not take a grenade in hand";
  ASSERT_FALSE(byButtons.afterFire == byButtons.inHand) << "the fire button did nothing with the grenade in hand";
  EXPECT_EQ(byKeys.inHand, byButtons.inHand) << "after the grenade key";
  EXPECT_EQ(byKeys.afterFire, byButtons.afterFire) << "after the fire key";
}

TEST(DesktopKeys, TheMovementKeysWalkAndRunWithShift) {
  ClassicScene scene(1);
  playLevelOne(scene);
  FPSRigidBodyWalker* walker = scene.at<FPSRigidBodyWalker>("Player");
  ASSERT_NE(walker, nullptr);
  scene.key("w", true);
  scene.wait(1);
  EXPECT_FALSE(walker->sprintActive);
  EXPECT_NEAR(walker->speed, walker->walkSpeed, 0.05f);
  EXPECT_FALSE(scene.shown("HUD/HudRoot/Run/On"));
  scene.key("leftshift", true);
  scene.wait(1);
  EXPECT_TRUE(walker->canRun);
  EXPECT_NEAR(walker->speed, walker->sprintSpeed, 0.05f);
  EXPECT_TRUE(scene.shown("HUD/HudRoot/Run/On"));
  scene.key("leftshift", false);
  scene.wait(1);
  EXPECT_FALSE(walker->sprintActive);
  EXPECT_NEAR(walker->speed, walker->walkSpeed, 0.05f);
  scene.key("w", false);
  scene.wait(0.5);
  EXPECT_FALSE(walker->moving);
}

TEST(DesktopKeys, SpaceJumpsAboutAMetre) {
  ClassicScene scene(1);
  playLevelOne(scene);
  engine::GameObject* player = scene.object("Player");
  FPSRigidBodyWalker* walker = scene.at<FPSRigidBodyWalker>("Player");
  ASSERT_TRUE(player && walker && walker->grounded);
  const float ground = player->transform().position().y;
  scene.key("space", true);
  float highest = ground;
  for (int i = 0; i < 30; ++i) {
    scene.frames(1);
    highest = std::max(highest, player->transform().position().y);
  }
  scene.key("space", false);
  EXPECT_GE(highest - ground, 1.0f);
  EXPECT_LE(highest - ground, 1.2f);
}

}  // namespace
