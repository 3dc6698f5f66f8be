// How the gun is carried in front of the eye: hip, sights, sprint and the sway of the stride.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/WeaponPose.h"

namespace {

const WeaponPoseSettings kSettings;
const glm::vec3 kHip{0.22f, -0.235f, 0.5f};  // the rifles' model place in the holder

TEST(WeaponPoseTest, TheSightsBringTheGunUpAndInButNotOverTheMiddleAndTheHipLeavesItWhereItIs) {
  WeaponPoseInput in;
  in.modelRest = kHip;
  EXPECT_EQ(weaponPose(in, kSettings).offset, glm::vec3(0));
  in.zoomed = true;
  const WeaponPose aimed = weaponPose(in, kSettings);
  const glm::vec3 model = kHip + aimed.offset;
  EXPECT_NEAR(model.x, kHip.x * (1 - kSettings.zoomCentring), 1e-6);
  EXPECT_GT(model.x, 0.05f);  // still on the right
  EXPECT_LT(model.x, kHip.x);
  EXPECT_NEAR(model.y + kSettings.sightHeight, -kSettings.sightDrop, 1e-6);  // just under the aim
  EXPECT_GT(model.z, kHip.z);
  EXPECT_EQ(aimed.tiltDegrees, glm::vec3(0));
}

TEST(WeaponPoseTest, TheGunSwaysWithTheStrideMoreAtARunLessInTheSightsAndNotInTheAir) {
  // The widest sway over a stride cycle for each way of moving.
  auto sway = [](WeaponPoseInput in) {
    const WeaponPose still = [&] { WeaponPoseInput s = in; s.speed = 0; return weaponPose(s, kSettings); }();
    float widest = 0;
    for (int i = 0; i < 64; ++i) {
      in.stridePhase = 6.2831853f * static_cast<float>(i) / 64;
      const glm::vec3 d = weaponPose(in, kSettings).offset - still.offset;
      widest = std::max(widest, std::max(std::abs(d.x), std::abs(d.y)));
    }
    return widest;
  };
  WeaponPoseInput walk;
  walk.speed = kSettings.walkSpeed;
  WeaponPoseInput run = walk, aim = walk, air = walk, broken = walk, crouch = walk;
  run.sprinting = true;
  run.speed = 9;
  aim.zoomed = true;
  crouch.crouched = true;
  air.grounded = false;
  broken.speed = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NEAR(sway(walk), kSettings.bobAmount, 1e-3);
  EXPECT_GT(sway(run), sway(walk));
  EXPECT_LT(sway(crouch), sway(walk));
  EXPECT_LT(sway(aim), sway(walk) * 0.2f);
  EXPECT_EQ(sway(air), 0);
  EXPECT_EQ(sway(broken), 0);
  WeaponPoseInput still;
  EXPECT_EQ(sway(still), 0);
}

TEST(WeaponPoseTest, SprintingCarriesTheGunLowAndTurnedAside) {
  WeaponPoseInput in;
  in.sprinting = true;
  const WeaponPose pose = weaponPose(in, kSettings);
  EXPECT_LT(pose.offset.y, 0);
  EXPECT_NE(pose.tiltDegrees, glm::vec3(0));
}

}  // namespace
