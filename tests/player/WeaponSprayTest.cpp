// The spread of each pellet by stance, zoom and fire mode, its growth over a string of shots, and
// the view climb a shot hands to the look.
#include <algorithm>
#include <cmath>

#include "WeaponTestRig.h"

namespace weapon_test {
namespace {

struct WeaponSpray : ::testing::Test {
  Rig rig;
  WeaponBehavior& gun = rig.addWeapon("Rifle");
  WeaponSpray() {
    gun.shotSpread = 0.1f;
    gun.bulletsLeft = gun.bulletsPerClip = gun.bulletsToReload = 100;
    rig.start(1, 0.1);
  }
  /// The widest pellet offset (at distance 1) over many pellets.
  float widest() {
    float w = 0;
    for (int i = 0; i < 400; ++i) {
      const glm::vec3 d = gun.SprayDirection();
      EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
      w = std::max({w, std::abs(d.x / d.z), std::abs(d.y / d.z)});
    }
    return w;
  }
};

TEST_F(WeaponSpray, SpreadFollowsStanceZoomAndTheSelectableSemiMode) {
  struct Case {
    const char* name;
    bool crouched, zoomed, selectableSemi;
    float spread;
  };
  for (const Case& c : {Case{"standing", false, false, false, 0.1f}, Case{"crouched", true, false, false, 0.075f},
                        Case{"zoomed", false, true, false, 0.1f / 3}, Case{"semi", false, false, true, 0.05f},
                        Case{"zoomed semi", false, true, true, 0.02f}, Case{"crouched zoomed", true, true, false, 0.025f}}) {
    SCOPED_TRACE(c.name);
    rig.walker->crouched = c.crouched;
    rig.body->zoomed = c.zoomed;
    gun.fireModeSelectable = c.selectableSemi;
    gun.semiAuto = c.selectableSemi;
    const float w = widest();
    EXPECT_NEAR(gun.shotSpreadAmt, c.spread, 1e-6f);
    EXPECT_LE(w, c.spread + 1e-5f);
    EXPECT_GT(w, 0.9f * c.spread);
  }
}

TEST_F(WeaponSpray, RecoilGrowthStartsAfterShotsBeforeRecoil) {
  gun.useRecoilIncrease = true;
  gun.shotsBeforeRecoil = 4;
  gun.aimDirRecoilIncrease = 2;
  struct Case {
    int shot;
    float growth;
  };
  for (Case c : {Case{1, 1.2f}, Case{4, 1.2f}, Case{5, std::pow(2.0f, 0.6f)}, Case{8, std::pow(5.0f, 0.6f)}}) {
    SCOPED_TRACE(c.shot);
    gun.bulletsJustFired = c.shot;
    const float w = widest();
    EXPECT_LE(w, c.growth * 0.1f + 1e-5f);
    EXPECT_GT(w, 0.9f * c.growth * 0.1f);
  }
}

TEST_F(WeaponSpray, AStringOfShotsCountsEachShotBeforeItsSprayAndResetsAfterAPause) {
  gun.fireRate = 0.1f;
  rig.input->fireHold = true;
  while (gun.shotsFired < 5) rig.frame();
  EXPECT_EQ(gun.bulletsJustFired, 5);  // the fifth shot sprayed with growth for shot 5
  rig.input->fireHold = false;
  rig.run(0.35);  // longer than fireRate + 0.2
  EXPECT_EQ(gun.bulletsJustFired, 0);
}

TEST_F(WeaponSpray, ViewClimbGrowsWithTheStringAndTheCameraKicksUp) {
  gun.useViewClimb = true;
  gun.useRecoilIncrease = true;
  gun.viewClimbSide = 0;
  gun.viewClimbRight = 0;
  gun.fireRate = 0.1f;
  rig.input->fireHold = true;
  std::vector<float> climb;
  float last = 0;
  while (gun.shotsFired < 8) {
    const int before = gun.shotsFired;
    rig.frame();
    if (gun.shotsFired != before) {
      climb.push_back(rig.look->recoilY - last);
      last = rig.look->recoilY;
    }
  }
  ASSERT_EQ(climb.size(), 8u);
  // Up kick u is 1.5..2 × 7 × 1.75; climb = (f / 6) × u × 0.125, f = 1.2 until shot 5, then (n + 1 − 4)^(1.2 / 1.75).
  const float lowU = 1.5f * 7 * 1.75f, highU = 2.0f * 7 * 1.75f;
  EXPECT_GE(climb[0], 1.2f / 6 * lowU * 0.125f - 1e-4f);
  EXPECT_LE(climb[0], 1.2f / 6 * highU * 0.125f + 1e-4f);
  const float f8 = std::pow(5.0f, 1.2f / 1.75f);
  EXPECT_GE(climb[7], f8 / 6 * lowU * 0.125f - 1e-4f);
  EXPECT_LE(climb[7], f8 / 6 * highU * 0.125f + 1e-4f);
  EXPECT_EQ(rig.look->recoilX, 0);
  // The camera pitched up (negative pitch) and came back only through the look.
  EXPECT_GT(glm::angle(rig.camera->transform().localRotation()), 0.01f);
}

}  // namespace
}  // namespace weapon_test
