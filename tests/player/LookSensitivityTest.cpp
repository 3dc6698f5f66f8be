// The look sensitivity per zoom level in "GameplayClassic", level 1: hip fire, the iron sights of
// the M4, and the scopes of the marksman rifle and the sniper rifle each turn the view by the
// player's own multiplier for that level (on top of the game's slower look through the sights),
// and the faster look curve turns a big swipe further while a small one turns as before.
#include <gtest/gtest.h>

#include <string>

#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SmoothMouseLook.h"
#include "player/HeldWeapon.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

using classic_test::kPivot;

/// How far one frame of this look value turns the view (degrees of yaw).
float turnOf(ClassicScene& scene, float lookX) {
  auto* look = scene.at<SmoothMouseLook>(kPivot);
  auto* controls = scene.at<InputControl>("Player");
  const float before = look->rotationX;
  controls->lookX = lookX;
  scene.frames(1);
  controls->lookX = 0;
  scene.frames(1);
  return look->rotationX - before;
}

struct Row {
  int gun;
  /// The weapon's own slowing while zoomed, and the stored multiplier that must apply.
  float weaponSlowing, multiplier;
};

TEST(LookSensitivity, EachZoomLevelTurnsByItsOwnMultiplier) {
  // Hip 0.5, iron sights 1.5, 3x scope 2, 4x scope 2.5.
  const Row rows[] = {{0, 0.3f, 1.5f}, {8, 0.25f, 2.0f}, {7, 0.2f, 2.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE("gun " + std::to_string(row.gun));
    ClassicScene scene(1);
    scene.store().setString("isManualShoot", "YES");
    scene.store().setInt("SelectedGunIndex", row.gun);
    scene.store().setInt("Gun" + std::to_string(row.gun) + "Bought", 1);
    scene.store().setFloat("LookSensitivityHip", 0.5f);
    scene.store().setFloat("LookSensitivitySights", 1.5f);
    scene.store().setFloat("LookSensitivityScope3x", 2.0f);
    scene.store().setFloat("LookSensitivityScope4x", 2.5f);
    scene.play();
    auto* look = scene.at<SmoothMouseLook>(kPivot);
    ASSERT_NE(look, nullptr);
    const float base = look->sensitivity;
    EXPECT_NEAR(turnOf(scene, 1), base * 0.5f, 1e-4f) << "hip";
    scene.tap("HUD/HudRoot/Zoom");
    scene.wait(0.6);
    ASSERT_TRUE(scene.gc()._fpsPlayer->zoomed);
    EXPECT_NEAR(turnOf(scene, 1), base * row.weaponSlowing * row.multiplier, 1e-4f) << "zoomed";
  }
}

TEST(LookSensitivity, TheFastCurveTurnsBigSwipesFurtherAndSmallOnesAlike) {
  float small[2], big[2];
  for (int curve = 0; curve < 2; ++curve) {
    ClassicScene scene(1);
    scene.store().setString("isManualShoot", "YES");
    scene.store().setInt("LookCurve", curve);
    scene.play();
    small[curve] = turnOf(scene, 0.2f);
    big[curve] = turnOf(scene, 2.0f);
  }
  EXPECT_NEAR(small[1], small[0], 1e-4f);
  EXPECT_NEAR(big[1], 2 * big[0], 1e-3f);
}

}  // namespace
