// Soldier poses: plausible per state, rigid, on the ground, and robust to bad input.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/render/SoldierModel.h"
#include "engine/render/SoldierPose.h"
#include "tests/engine/render/BonePoint.h"

namespace engine {
namespace {

using test::at;

// Aim angles, stance and the other fields keep their defaults, so differences between two results
// come from these three arguments alone.
SoldierBones pose(SoldierState state, float phase = 0.0f, float moveSpeed = 0.0f) {
  SoldierPose p;
  p.state = state;
  p.phase = phase;
  p.moveSpeed = moveSpeed;
  return computeSoldierBones(p);
}

// The lowest and highest point of the figure's parts.
std::pair<float, float> heightRange(const SoldierBones& bones) {
  // The limits start reversed, so the first corner replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (const SoldierPart& part : soldierParts()) {
    const glm::mat4 m = soldierPartMatrix(part, bones);
    for (int c = 0; c < 8; ++c) {
      // The three low bits of c choose the sign on each axis, which visits all corners of a unit
      // cube: c = 5 gives (0.5, -0.5, 0.5). The part matrix brings in size and position, and after
      // rotation any corner can be the lowest.
      const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
      const float y = (m * glm::vec4(corner, 1.0f)).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  }
  return {lo, hi};
}

// The list is kept by hand, so a state left out of it is not covered by the loop below.
const SoldierState kAllStates[] = {SoldierState::Idle, SoldierState::Walk, SoldierState::Run,
                                   SoldierState::Aim, SoldierState::Fire, SoldierState::Crouch,
                                   SoldierState::Reload, SoldierState::Hit, SoldierState::Death,
                                   SoldierState::TiedUp};

TEST(SoldierPose, EveryStateIsRigidAndStandsOnTheGround) {
  for (SoldierState state : kAllStates) {
    for (float phase : {0.0f, 0.3f, 0.7f, 1.0f}) {
      const SoldierBones b = pose(state, phase, state == SoldierState::Run ? 5.0f : 1.0f);
      for (int i = 0; i < kSoldierBoneCount; ++i) {
        const glm::mat3 r(b[i]);
        // A determinant of 1 rules out mirroring and changes of volume, but a stretch on one axis
        // could be cancelled on another. The length and right-angle checks on the axes narrow that
        // down.
        EXPECT_NEAR(glm::determinant(r), 1.0f, 1e-3f) << int(state) << " bone " << i;
        EXPECT_NEAR(glm::length(r[0]), 1.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(r[0], r[1]), 0.0f, 1e-3f);
      }
      const auto [lo, hi] = heightRange(b);
      EXPECT_GT(lo, -0.08f) << "sinks into the ground in state " << int(state) << " at " << phase;
      // Death is held to the lower limit only, so a falling body may leave the ground for a
      // moment.
      if (state != SoldierState::Death) {
        EXPECT_LT(lo, 0.1f) << "floats in state " << int(state);
      }
    }
  }
}

TEST(SoldierPose, StatesChangeTheFigureAsTheirNamesSay) {
  // The idle height is the yardstick for the crouch, so it is first checked against a plausible
  // range in metres.
  const float standing = heightRange(pose(SoldierState::Idle)).second;
  EXPECT_GT(standing, 1.75f);
  EXPECT_LT(standing, 1.95f);
  EXPECT_LT(heightRange(pose(SoldierState::Crouch)).second, standing - 0.35f);
  // Phase 1 is the body lying down and phase 0 is the start of the fall, still nearly upright.
  EXPECT_LT(heightRange(pose(SoldierState::Death, 1.0f)).second, 0.6f);
  EXPECT_GT(heightRange(pose(SoldierState::Death, 0.0f)).second, 1.6f);

  // Walking swaps the feet over half a cycle; running strides further.
  const auto footLead = [](const SoldierBones& b) {
    // The point 0.42 down the shin stands for the foot. The result is positive while the left foot
    // is ahead, as the figure faces +Z.
    return at(b, SoldierBone::ShinL, {0, -0.42f, 0}).z - at(b, SoldierBone::ShinR, {0, -0.42f, 0}).z;
  };
  // Phases 0.25 and 0.75 are half a cycle apart, so the lead must change sign, by at least 0.2 m
  // either way.
  const float walkA = footLead(pose(SoldierState::Walk, 0.25f, 1.5f));
  const float walkB = footLead(pose(SoldierState::Walk, 0.75f, 1.5f));
  EXPECT_GT(walkA, 0.2f);
  EXPECT_LT(walkB, -0.2f);
  EXPECT_GT(footLead(pose(SoldierState::Run, 0.25f, 5.0f)), walkA + 0.1f);

  // The hit flinch leans back; the reload takes the left hand off the handguard.
  EXPECT_LT(at(pose(SoldierState::Hit, 0.25f), SoldierBone::Head).z,
            at(pose(SoldierState::Idle), SoldierBone::Head).z - 0.05f);
  const auto leftHandToRifle = [](const SoldierBones& b) {
    // The hand is the far end of the forearm, and the grip point is read from the same pose. The
    // distance therefore stays correct when the rifle itself moves.
    return glm::length(at(b, SoldierBone::ForearmL, {0, -soldier::kForearm, 0}) -
                       at(b, SoldierBone::Rifle, soldier::kRifleForegrip));
  };
  EXPECT_LT(leftHandToRifle(pose(SoldierState::Aim)), 0.06f);
  EXPECT_GT(leftHandToRifle(pose(SoldierState::Reload, 0.5f)), 0.2f);
  // Firing kicks the rifle back towards the shoulder, and it settles by the end of the shot.
  const float aimZ = at(pose(SoldierState::Aim), SoldierBone::Rifle).z;
  // The kick is strongest at phase 0, more than 4 cm back. At phase 1 the rifle must match the
  // aiming pose, or it would jump when the state changes back.
  EXPECT_LT(at(pose(SoldierState::Fire, 0.0f), SoldierBone::Rifle).z, aimZ - 0.04f);
  EXPECT_NEAR(at(pose(SoldierState::Fire, 1.0f), SoldierBone::Rifle).z, aimZ, 1e-4f);
}

TEST(SoldierPose, ATiedUpFigureSitsWithKneesUpAndHandsBehindItsBack) {
  for (float phase : {0.0f, 0.25f, 0.6f}) {
    const SoldierBones b = pose(SoldierState::TiedUp, phase);
    EXPECT_LT(heightRange(b).second, 1.25f) << "sitting, the head is low";
    EXPECT_LT(at(b, SoldierBone::Hips).y, 0.3f);
    // Knees above the hips, feet out in front of them.
    EXPECT_GT(at(b, SoldierBone::ShinL).y, at(b, SoldierBone::Hips).y + 0.1f);
    // The foot is the lower end of the shin, at least 0.4 m in front of the hips, which rules out
    // a kneeling pose with the feet tucked under.
    EXPECT_GT(at(b, SoldierBone::ShinR, {0, -soldier::kShin, 0}).z, at(b, SoldierBone::Hips).z + 0.4f);
    // Both hands behind the back, close together.
    const glm::vec3 handL = at(b, SoldierBone::ForearmL, {0, -soldier::kForearm, 0});
    const glm::vec3 handR = at(b, SoldierBone::ForearmR, {0, -soldier::kForearm, 0});
    // Behind means a smaller z than the spine. The margin of 10 cm keeps hands at the sides from
    // passing, and the check further down keeps them together.
    EXPECT_LT(handL.z, at(b, SoldierBone::Spine).z - 0.1f) << phase;
    EXPECT_LT(handR.z, at(b, SoldierBone::Spine).z - 0.1f) << phase;
    EXPECT_LT(glm::distance(handL, handR), 0.2f) << phase;
  }
  // The struggle moves the head over the cycle.
  EXPECT_GT(glm::distance(at(pose(SoldierState::TiedUp, 0.25f), SoldierBone::Head, {0, 0.2f, 0}),
                          at(pose(SoldierState::TiedUp, 0.75f), SoldierBone::Head, {0, 0.2f, 0})),
            0.03f);
}

TEST(SoldierPose, TheRifleFollowsTheAimAngles) {
  const struct {
    float yaw, pitch;
  } cases[] = {{0, 0}, {40, 0}, {-40, 0}, {0, 30}, {25, -20}};
  for (const auto& c : cases) {
    SoldierPose p;
    p.state = SoldierState::Aim;
    p.aimYaw = c.yaw;
    p.aimPitch = c.pitch;
    const SoldierBones b = computeSoldierBones(p);
    // Column 2 is the rifle's local Z axis, the barrel direction. The bone is rigid, so the vector
    // has unit length and its y is a valid argument for asin.
    const glm::vec3 barrel = glm::vec3(bone(b, SoldierBone::Rifle)[2]);
    // Taking x before z makes straight ahead zero and +X positive: a yaw of 40° gives (0.643, 0,
    // 0.766), and atan2 returns 40° again.
    const float yaw = glm::degrees(std::atan2(barrel.x, barrel.z));
    const float pitch = glm::degrees(std::asin(barrel.y));
    EXPECT_NEAR(yaw, c.yaw, 0.5f);
    EXPECT_NEAR(pitch, c.pitch, 0.5f);
  }
}

TEST(SoldierPose, BadInputIsClampedAndBonesMoveWithTheRoot) {
  SoldierPose p;
  p.state = SoldierState::Walk;
  p.phase = std::nanf("");
  p.aimYaw = 1e9f;
  // The values cover three kinds of bad input: not a number, finite but absurdly large, and
  // infinite with a negative sign.
  p.moveSpeed = -std::numeric_limits<float>::infinity();
  for (const glm::mat4& m : computeSoldierBones(p)) {
    // One test covers the whole column, because a NaN or an infinity in any element makes the sum
    // non-finite too.
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(m[c].x + m[c].y + m[c].z + m[c].w));
  }
  const SoldierBones local = pose(SoldierState::Idle);
  // The rotation applies first and the translation second. A quarter turn about Y carries +Z to
  // +X, so the head's local z appears as an offset from x = 5.
  const glm::mat4 root = glm::translate(glm::mat4(1.0f), {5, 0, -3}) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  const SoldierBones world = transformBones(root, local);
  const glm::vec3 head = at(world, SoldierBone::Head);
  EXPECT_NEAR(head.x, 5.0f + at(local, SoldierBone::Head).z, 1e-4f);
  EXPECT_NEAR(head.y, at(local, SoldierBone::Head).y, 1e-4f);
  // Ragdoll shapes exist for every bone and chain back to the hips.
  for (int i = 0; i < kSoldierBoneCount; ++i) {
    const auto b = static_cast<SoldierBone>(i);
    EXPECT_GT(soldierBoneShape(b).size.x, 0.0f);
    SoldierBone up = b;
    // The hop limit ends the walk even if the parents form a loop, and the check below then fails
    // instead of the test hanging. The hips themselves need no hop.
    for (int hops = 0; hops < 4 && up != SoldierBone::Hips; ++hops) up = soldierBoneParent(up);
    EXPECT_EQ(up, SoldierBone::Hips);
  }
}

TEST(SoldierAppearance, SchemesDifferAndHostagesCarryNothing) {
  const auto enemy = SoldierAppearance::enemy();
  const auto friendly = SoldierAppearance::friendly();
  const auto hostage = SoldierAppearance::hostage();
  // The distance is taken over all four channels, so 0.2 can come from one channel or be spread
  // over several.
  const auto differ = [](glm::vec4 a, glm::vec4 b) { return glm::length(a - b) > 0.2f; };
  EXPECT_TRUE(differ(enemy.color(SoldierColor::Uniform), friendly.color(SoldierColor::Uniform)));
  EXPECT_TRUE(differ(enemy.color(SoldierColor::Armband), friendly.color(SoldierColor::Armband)));
  EXPECT_GT(enemy.color(SoldierColor::Armband).r, 0.7f);
  EXPECT_GT(hostage.color(SoldierColor::Uniform).r, 0.85f);
  EXPECT_FALSE(hostage.shows(PartSet::Rifle));
  EXPECT_FALSE(hostage.shows(PartSet::Helmet));
  EXPECT_TRUE(hostage.shows(PartSet::Bareheaded));
  // Helmet and bare head are alternatives, and showing both would draw two heads' worth of parts
  // in one place.
  EXPECT_TRUE(enemy.shows(PartSet::Helmet) && !enemy.shows(PartSet::Bareheaded));
}

}  // namespace
}  // namespace engine
