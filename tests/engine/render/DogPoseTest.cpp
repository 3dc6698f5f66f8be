// Dog poses: standing on its paws, moving its legs when it trots and runs, lunging when it
// bites, lying on its side when dead, and robust to bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/render/DogPose.h"

namespace engine {
namespace {

DogBones pose(DogState state, float phase = 0.0f, float stride = 0.0f) {
  DogPose p;
  p.state = state;
  p.phase = phase;
  p.stridePhase = stride;
  return computeDogBones(p);
}

glm::vec3 origin(const DogBones& b, DogBone which) { return glm::vec3(bone(b, which)[3]); }

// The lowest and highest point of its parts.
std::pair<float, float> heightRange(const DogBones& bones) {
  float lo = 1e9f, hi = -1e9f;
  for (const DogPart& part : dogParts()) {
    const glm::mat4 m = dogPartMatrix(part, bones);
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
      const float y = (m * glm::vec4(corner, 1.0f)).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  }
  return {lo, hi};
}

TEST(DogPose, StandingItsPawsMeetTheGroundAndItsHeadIsAboutAMetreUp) {
  for (DogState s : {DogState::Idle, DogState::Trot, DogState::Run, DogState::Ready, DogState::Bite}) {
    SCOPED_TRACE(static_cast<int>(s));
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      const auto [lo, hi] = heightRange(pose(s, t, t));
      EXPECT_LT(lo, 0.05f);
      EXPECT_GT(lo, -0.08f) << "a paw sinks into the ground";
      EXPECT_GT(hi, 0.85f);
      EXPECT_LT(hi, 1.35f);  // ears up, mid-lunge
    }
  }
}

TEST(DogPose, TrotAndRunSwingTheLegsWithTheStride) {
  for (DogState s : {DogState::Trot, DogState::Run}) {
    SCOPED_TRACE(static_cast<int>(s));
    const DogBones a = pose(s, 0, 0.25f), b = pose(s, 0, 0.75f);
    // The left front paw is ahead at one quarter of the cycle and behind at three.
    const glm::vec3 pawA = glm::vec3(bone(a, DogBone::FrontLowerL) * glm::vec4(0, -dog::kFrontLower, 0, 1));
    const glm::vec3 pawB = glm::vec3(bone(b, DogBone::FrontLowerL) * glm::vec4(0, -dog::kFrontLower, 0, 1));
    EXPECT_GT(pawA.z - pawB.z, 0.12f);
  }
}

TEST(DogPose, ABiteLungesTheHeadForwardAndDeathLaysItOnItsSide) {
  const float idleHead = origin(pose(DogState::Idle), DogBone::Head).z;
  EXPECT_GT(origin(pose(DogState::Bite, 0.5f), DogBone::Head).z - idleHead, 0.2f);
  EXPECT_NEAR(origin(pose(DogState::Bite, 1.0f), DogBone::Head).z, idleHead, 0.05f);

  const DogBones dead = pose(DogState::Death, 1.0f);
  const auto [lo, hi] = heightRange(dead);
  EXPECT_GT(lo, -0.05f);
  EXPECT_LT(hi, 0.5f) << "a dead dog stands";
  // Its back now faces sideways: the body's up is level.
  EXPECT_LT(std::abs(glm::vec3(bone(dead, DogBone::Body)[1]).y), 0.05f);
}

TEST(DogPose, DeathOntoTheLeftSideMirrorsTheFallOntoTheRight) {
  DogPose p;
  p.state = DogState::Death;
  p.phase = 1.0f;
  const DogBones right = computeDogBones(p);
  p.fallLeft = true;
  const DogBones left = computeDogBones(p);
  // Each bone lands where its mirror image lay (a left leg where the right one did).
  const std::pair<DogBone, DogBone> mirrored[] = {{DogBone::Body, DogBone::Body},
                                                  {DogBone::Head, DogBone::Head},
                                                  {DogBone::FrontLowerL, DogBone::FrontLowerR},
                                                  {DogBone::HindUpperR, DogBone::HindUpperL}};
  for (const auto& [a, b] : mirrored) {
    const glm::vec3 r = origin(right, a), l = origin(left, b);
    EXPECT_NEAR(l.x, -r.x, 1e-3f) << static_cast<int>(a);
    EXPECT_NEAR(l.y, r.y, 1e-3f) << static_cast<int>(a);
    EXPECT_NEAR(l.z, r.z, 1e-3f) << static_cast<int>(a);
  }
  EXPECT_GT(origin(right, DogBone::Body).x, 0.3f);  // it lies off to the side it fell to
}

TEST(DogPose, BadInputStillGivesAFinitePose) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  DogPose p;
  p.state = DogState::Run;
  p.phase = nan;
  p.stridePhase = inf;
  p.flinch = -inf;
  for (const glm::mat4& m : computeDogBones(p))
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(m[c][r]));
}

}  // namespace
}  // namespace engine
