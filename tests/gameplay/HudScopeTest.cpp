// Aiming a scoped rifle in "GameplayClassic" through the real HUD: the sniper's and the marksman's
// zoom put up the scope picture, hide the gun (through the recoil of a shot too) and the HUD
// crosshair, and leave only fire, aim and the stick to use; letting go of the aim gives it all
// back. A rifle's sights keep the gun and the HUD.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SceneComponents.h"
#include "gameplay/GameController.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/ScopeView.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using classic_test::kCrosshair;

constexpr const char* kOverlay = "HUD/HudRoot/ScopeView/Overlay";


/// Pieces of the gun the renderer would draw.
int drawnPieces(WeaponBehavior& gun) {
  int n = 0;
  for (auto* r : gun.gameObject().getComponentsInChildren<engine::MeshRenderer>()) n += r->enabled() ? 1 : 0;
  return n;
}

float weaponCameraFov(ClassicScene& scene) {
  auto* cam = scene.at<engine::CameraComponent>("Player/CameraPivot/MainCamera/WeaponCamera");
  return cam ? cam->fieldOfView : 0.f;
}

/// Whether holding the crouch button changes the stance (it is gone from the screen while scoped).
bool crouchAnswers(ClassicScene& scene) {
  const bool was = scene.player().FPSWalkerComponent->crouched;
  scene.press("HUD/HudRoot/Crouch");
  scene.wait(0.5);
  const bool now = scene.player().FPSWalkerComponent->crouched;
  scene.release("HUD/HudRoot/Crouch");
  scene.wait(0.5);
  return now != was;
}

TEST(HudScope, AScopedRifleShowsTheScopeAndHidesTheGunAndTheHudButFireAimAndStick) {
  struct Row {
    const char* name;
    int gun;  // the shop's gun index; -1 keeps the main rifle
    bool scoped;
  };
  const Row rows[] = {{"sniper", 7, true}, {"marksman", 8, true}, {"rifle", -1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClassicScene scene(1);
    scene.store().setString("isManualShoot", "YES");
    if (row.gun >= 0) scene.store().setInt("SecondaryWeapon", row.gun);
    scene.play();
    scene.player().invulnerable = true;
    if (row.gun >= 0) {
      scene.tap("HUD/HudRoot/SecondGun");
      scene.wait(1.5);
    }
    WeaponBehavior* gun = scene.player().currentWeapon().behavior();
    ASSERT_NE(gun, nullptr);
    if (row.gun >= 0) {
      ASSERT_EQ(gun, scene.gc().weapons[static_cast<std::size_t>(row.gun)].get()) << "not in hand";
    }
    const int pieces = drawnPieces(*gun);
    ASSERT_GT(pieces, 0);
    EXPECT_TRUE(scene.shown(kCrosshair));
    EXPECT_FALSE(scene.shown(kOverlay));

    scene.tap("HUD/HudRoot/Zoom");
    scene.wait(0.4);
    ASSERT_TRUE(scene.player().zoomed);
    EXPECT_EQ(scene.shown(kOverlay), row.scoped);
    if (row.scoped) {
      EXPECT_FALSE(scene.shown(kCrosshair));
    }
    // A shot and its recoil: the gun never shows through the scope, nor is it blown up by the
    // weapon camera's narrow view.
    const int before = gun->bulletsLeft;
    scene.press("HUD/HudRoot/Fire");
    for (int frame = 0; frame < 45; ++frame) {
      if (frame == 3) scene.release("HUD/HudRoot/Fire");
      else scene.frames(1);
      // Unscoped the whole gun stays drawn (its muzzle flash comes and goes on top of it).
      if (row.scoped) EXPECT_EQ(drawnPieces(*gun), 0) << "frame " << frame;
      else EXPECT_GE(drawnPieces(*gun), pieces) << "frame " << frame;
      EXPECT_GE(weaponCameraFov(scene), 30.f) << "frame " << frame;
    }
    EXPECT_LT(gun->bulletsLeft, before) << "the fire button did not shoot";
    EXPECT_EQ(crouchAnswers(scene), !row.scoped);

    // Letting go of the aim gives everything back.
    if (scene.player().zoomed) scene.tap("HUD/HudRoot/Zoom");
    scene.wait(0.5);
    ASSERT_FALSE(scene.player().zoomed);
    EXPECT_FALSE(scene.shown(kOverlay));
    EXPECT_TRUE(scene.shown(kCrosshair));
    EXPECT_EQ(drawnPieces(*gun), pieces);
    EXPECT_TRUE(crouchAnswers(scene)) << "the crouch button did not come back";
  }
}

}  // namespace
