// The built-in player in level 1 with his rifle run dry, magazine and pocket: he draws the
// secondary gun with the HUD's button, as a player does, and shoots the soldier before him dead
// with it, the fire button pressed anew for each shot of a gun that fires once per press.
#include <gtest/gtest.h>

#include "enemies/AI.h"
#include "enemies/CharacterDamage.h"
#include "gameplay/Autoplay.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace autoplayer_sidearm {

using classic_test::ClassicScene;

class AutoPlayerSidearm : public ::testing::TestWithParam<int> {};

TEST_P(AutoPlayerSidearm, WithTheRifleDryHeDrawsTheSecondaryByItsButtonAndFightsOnWithIt) {
  const int secondary = GetParam();
  ClassicScene scene(1);
  registerAutoplayTypes(scene.world());
  installAutoplayHook(scene.app());
  // Fire by the button, as the built-in player's runs set it.
  scene.store().setString("isManualShoot", "YES");
  scene.store().setInt("SecondaryWeapon", secondary);
  scene.play();
  engine::World& world = scene.world();
  scene.player().invulnerable = true;
  WeaponBehavior& rifle = *scene.gc().weapons[scene.gc().mainGunIndex].get();
  WeaponBehavior& sidearm = *scene.gc().weapons[secondary].get();
  rifle.bulletsLeft = 0;
  rifle.ammo = 0;
  const int rounds = sidearm.bulletsLeft + sidearm.ammo;

  // A soldier on open ground before him, in plain sight.
  const engine::Transform& eye = scene.eye().transform();
  glm::vec3 ahead = eye.forward();
  ahead.y = 0;
  const glm::vec3 spot = eye.position() + glm::normalize(ahead) * 15.f;
  engine::GameObject* soldier = world.instantiate("soldier_enemy", {spot.x, 0, spot.z}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(soldier, nullptr);
  engine::Ref<CharacterDamage> life = soldier->getComponentInChildren<CharacterDamage>({.includeInactive = true});
  ASSERT_TRUE(life);
  scene.app().scenarioHooks().autoplay(true);

  for (int i = 0; i < 8 * 60 && life && life->hitPoints > 0; ++i) scene.frames(1);
  EXPECT_EQ(scene.gc().playerWeapons->currentWeapon, secondary + 1) << "the secondary was never drawn";
  EXPECT_TRUE(scene.shown("HUD/HudRoot/MainGun")) << "not drawn by the HUD's button";
  EXPECT_FALSE(life && life->hitPoints > 0) << "the soldier was never shot down";
  EXPECT_LT(sidearm.bulletsLeft + sidearm.ammo, rounds) << "the secondary never fired";
}

// The pistol and the silenced pistol.
INSTANTIATE_TEST_SUITE_P(LevelOne, AutoPlayerSidearm, ::testing::Values(5, 6));

}  // namespace autoplayer_sidearm
