// The insurgent's poses on the shared skeleton: every state and overlay gives a sound figure
// on the ground, leaning mirrors, kneeling lowers him, the flash throws the arms over the eyes,
// and his clothes make another silhouette than the soldier's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/SoldierModel.h"
#include "engine/render/SoldierPose.h"
#include "tests/engine/render/BonePoint.h"
#include "engine/render/TerroristModel.h"

namespace engine {
namespace {

using test::at;

// Lean, stance, reload, flinch and aim stay at their defaults, so a test can change one overlay
// and compare it with the plain pose.
SoldierPose make(SoldierState state, float phase = 0.0f) {
  SoldierPose p;
  p.state = state;
  p.phase = phase;
  return p;
}

// The box starts reversed, so the first point sets both corners. With no matching part it stays
// reversed, and sizes computed from it come out negative.
struct Extent {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

// The box around the parts an outfit draws on some bones (all bones when `only` is Count).
Extent extent(const std::vector<SoldierPart>& parts, const SoldierBones& bones, SoldierBone only = SoldierBone::Count) {
  Extent e;
  for (const SoldierPart& part : parts) {
    if (only != SoldierBone::Count && part.bone != only) continue;
    const glm::mat4 m = soldierPartMatrix(part, bones);
    for (int c = 0; c < 8; ++c) {
      // A rotated part can reach furthest with any of its corners, so all eight are transformed,
      // with one bit of c for each axis.
      const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
      const glm::vec3 v(m * glm::vec4(corner, 1.0f));
      e.lo = glm::min(e.lo, v);
      e.hi = glm::max(e.hi, v);
    }
  }
  return e;
}

// Only the pointer to the name is kept, so the text must outlive the entry; string literals do.
struct Named {
  const char* what;
  SoldierPose pose;
};

std::vector<Named> everyPoseTheInsurgentTakes() {
  std::vector<Named> all;
  // The pose is taken by value, so the code below can add one, change it and add it again without
  // altering the earlier entry.
  auto add = [&](const char* what, SoldierPose p) { all.push_back({what, p}); };
  add("standing", make(SoldierState::Idle, 0.4f));
  // The first entry spells out the pair type and the others follow it. The names are held as plain
  // character pointers, so their different lengths do not matter.
  for (auto [what, stance] : {std::pair{"combat stance", SoldierStance::Ready}, {"kneel", SoldierStance::Kneel},
                              {"shoulder aim", SoldierStance::ShoulderAim}, {"lowered", SoldierStance::Lowered}}) {
    SoldierPose p = make(SoldierState::Aim, 0.3f);
    p.stance = stance;
    // Both aim angles are non-zero, so the stances are tested together with a turned and raised
    // weapon rather than only straight ahead.
    p.aimPitch = 20;
    p.aimYaw = -15;
    add(what, p);
  }
  add("crouching", make(SoldierState::Crouch, 0.5f));
  SoldierPose walk = make(SoldierState::Walk, 0.25f);
  walk.moveSpeed = 1.25f;
  add("walking", walk);
  SoldierPose run = make(SoldierState::Run, 0.75f);
  run.moveSpeed = 5;
  add("running", run);
  SoldierPose aimWalk = make(SoldierState::Aim, 0.6f);
  aimWalk.moveSpeed = 1.25f;
  // The legs have a phase of their own here, because the state stays Aim while the figure walks.
  aimWalk.stridePhase = 0.6f;
  add("aiming while walking", aimWalk);
  add("flashed", make(SoldierState::Flashed, 0.3f));
  SoldierPose lean = make(SoldierState::Aim);
  lean.lean = -1;
  add("leaning left", lean);
  lean.lean = 1;
  add("leaning right", lean);
  SoldierPose reload = make(SoldierState::Aim);
  reload.reload = 0.5f;
  add("reloading", reload);
  SoldierPose hit = make(SoldierState::Aim);
  hit.flinch = 0.2f;
  add("hit", hit);
  add("dying", make(SoldierState::Death, 0.4f));
  add("dead", make(SoldierState::Death, 1.0f));
  return all;
}

TEST(TerroristPose, EveryStateIsFiniteRigidAndOnTheGround) {
  for (const Named& n : everyPoseTheInsurgentTakes()) {
    SCOPED_TRACE(n.what);
    const SoldierBones b = computeSoldierBones(n.pose);
    for (int i = 0; i < kSoldierBoneCount; ++i) {
      // Finiteness is asserted element by element before the determinant, so a failure names the
      // bone and the later figures are not computed from NaN.
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(b[i][c][r])) << "bone " << i;
      EXPECT_NEAR(glm::determinant(glm::mat3(b[i])), 1.0f, 1e-3f) << "bone " << i;
    }
    // The ground limits are measured on the insurgent's own parts, since his clothes reach to
    // other heights than the soldier's on the same bones.
    const Extent e = extent(terroristParts(), b);
    EXPECT_GT(e.lo.y, -0.08f) << "sinks into the ground";
    if (n.pose.state != SoldierState::Death) {
      EXPECT_LT(e.lo.y, 0.1f) << "floats";
    }
  }
}

TEST(TerroristPose, BadInputStillGivesAFiniteFigure) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  SoldierPose p = make(SoldierState::Aim, nan);
  // Each overlay gets a bad value in the same pose, so one field that is not cleaned up is enough
  // to spoil a bone.
  p.lean = inf;
  p.reload = nan;
  p.flinch = -inf;
  p.aimPitch = 180;  // what a roof-top insurgent's aim angle can reach
  p.aimYaw = nan;
  const SoldierBones b = computeSoldierBones(p);
  for (int i = 0; i < kSoldierBoneCount; ++i)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(b[i][c][r])) << "bone " << i;
}

TEST(TerroristPose, LeaningLeftAndRightMirrorEachOther) {
  for (SoldierState state : {SoldierState::Idle, SoldierState::Aim, SoldierState::Crouch}) {
    SCOPED_TRACE(static_cast<int>(state));
    SoldierPose p = make(state);
    // The point is 15 cm above the head joint and moves with the head's tilt. The upright position
    // is taken per state, as it need not be at x = 0.
    const glm::vec3 upright = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    p.lean = -1;
    const glm::vec3 left = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    p.lean = 1;
    const glm::vec3 right = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    // The head comes out a good way past the shoulder on either side (his left is −X)...
    EXPECT_LT(left.x - upright.x, -0.18f);
    EXPECT_GT(right.x - upright.x, 0.18f);
    // ...as far one way as the other, and no higher on one side.
    EXPECT_NEAR(left.x - upright.x, -(right.x - upright.x), 0.03f);
    // Left and right may differ by 3 cm: offsets of -0.20 and 0.22 pass, while -0.20 and 0.25 do
    // not.
    EXPECT_NEAR(left.y, right.y, 0.03f);
  }
}

TEST(TerroristPose, CrouchingAndKneelingLowerTheHipsAndTheHead) {
  // Plain aiming with the default stance is the standing reference. The crouch is a state of its
  // own, while kneeling is a stance within Aim, so both routes are covered.
  const SoldierBones standing = computeSoldierBones(make(SoldierState::Aim));
  SoldierPose kneel = make(SoldierState::Aim);
  kneel.stance = SoldierStance::Kneel;
  for (const SoldierPose& low : {make(SoldierState::Crouch), kneel}) {
    const SoldierBones b = computeSoldierBones(low);
    EXPECT_LT(at(b, SoldierBone::Hips).y, at(standing, SoldierBone::Hips).y - 0.3f);
    EXPECT_LT(at(b, SoldierBone::Head).y, at(standing, SoldierBone::Head).y - 0.3f);
  }
}

TEST(TerroristPose, TheRocketTeamsPosesHoldTheWeaponHighOrLow) {
  SoldierPose p = make(SoldierState::Aim);
  // The same pose is reused and only its stance changes, so the differences in muzzle height come
  // from the stance alone.
  const glm::vec3 ready = at(computeSoldierBones(p), SoldierBone::Rifle, kTerroristMuzzle);
  p.stance = SoldierStance::ShoulderAim;
  const glm::vec3 shoulder = at(computeSoldierBones(p), SoldierBone::Rifle, kTerroristMuzzle);
  p.stance = SoldierStance::Lowered;
  const SoldierBones lowered = computeSoldierBones(p);
  // Only the height of the muzzle is compared: at least 3 cm above the ready position on the
  // shoulder, and at least 40 cm below it when lowered.
  EXPECT_GT(shoulder.y, ready.y + 0.03f);
  EXPECT_LT(at(lowered, SoldierBone::Rifle, kTerroristMuzzle).y, ready.y - 0.4f) << "the muzzle points at the ground";
}

TEST(TerroristPose, FlashedHeThrowsHisForearmsOverHisEyes) {
  for (float phase : {0.0f, 0.5f}) {
    const SoldierBones b = computeSoldierBones(make(SoldierState::Flashed, phase));
    // The eye point is given in the head's own frame, 16 cm up and 10 cm forward, so it follows
    // when the head ducks or turns.
    const glm::vec3 eyes = at(b, SoldierBone::Head, {0, 0.16f, 0.1f});
    for (SoldierBone arm : {SoldierBone::ForearmL, SoldierBone::ForearmR}) {
      const glm::vec3 hand = at(b, arm, {0, -soldier::kForearm, 0});
      // The forearm's far end must come within 20 cm, and each arm is checked, so one raised arm
      // is not enough.
      EXPECT_LT(glm::distance(hand, eyes), 0.2f) << static_cast<int>(arm);
    }
  }
}

TEST(TerroristPose, AReloadTakesTheSupportHandToTheMagazineAndBack) {
  SoldierPose p = make(SoldierState::Aim);
  const SoldierBones aiming = computeSoldierBones(p);
  const glm::vec3 onGuard = at(aiming, SoldierBone::ForearmL, {0, -soldier::kForearm, 0});
  // Reload runs from 0 to 1 as an overlay on the aiming pose, and at 1 the hand must be back where
  // it started.
  p.reload = 0.5f;
  const SoldierBones mid = computeSoldierBones(p);
  p.reload = 1.0f;
  const SoldierBones done = computeSoldierBones(p);
  const glm::vec3 handMid = at(mid, SoldierBone::ForearmL, {0, -soldier::kForearm, 0});
  const glm::vec3 handDone = at(done, SoldierBone::ForearmL, {0, -soldier::kForearm, 0});
  // The foregrip is read from the same pose as the hand, so a rifle that dips during the reload
  // does not distort the distance.
  EXPECT_GT(glm::distance(handMid, at(mid, SoldierBone::Rifle, soldier::kRifleForegrip)), 0.15f);
  EXPECT_LT(glm::distance(handDone, at(done, SoldierBone::Rifle, soldier::kRifleForegrip)), 0.03f);
  // The hand itself must have moved, because the distance to the grip could also grow if only the
  // rifle moved away.
  EXPECT_GT(glm::distance(onGuard, handMid), 0.1f);
}

TEST(TerroristPose, AHitThrowsTheHeadBackWhateverHeIsDoing) {
  for (SoldierState state : {SoldierState::Aim, SoldierState::Walk, SoldierState::Crouch}) {
    SCOPED_TRACE(static_cast<int>(state));
    // All three poses share one phase, so the stride or breathing cannot account for a difference;
    // only the flinch changes.
    SoldierPose p = make(state, 0.3f);
    const glm::vec3 steady = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    p.flinch = 0.2f;
    const glm::vec3 hit = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    p.flinch = 1.0f;
    const glm::vec3 over = at(computeSoldierBones(p), SoldierBone::Head, {0, 0.15f, 0});
    // The figure faces +Z, so a head thrown back has a smaller z, here by more than 5 cm.
    EXPECT_LT(hit.z, steady.z - 0.05f);
    EXPECT_NEAR(glm::distance(over, steady), 0.0f, 1e-3f) << "the flinch is over";
  }
}

TEST(TerroristPose, HisOutfitIsAnotherSilhouetteThanTheSoldiers) {
  // Both outfits are measured on the same bones, so any difference in size comes from the parts
  // and not from the pose.
  const SoldierBones b = computeSoldierBones(make(SoldierState::Idle));
  // No helmet: the head is narrower than the soldier's helmet brim.
  const Extent soldierHead = extent(soldierParts(), b, SoldierBone::Head);
  const Extent head = extent(terroristParts(), b, SoldierBone::Head);
  EXPECT_LT(head.hi.x - head.lo.x, soldierHead.hi.x - soldierHead.lo.x - 0.06f);
  // The tunic hangs to mid-thigh, well below where the soldier's jacket ends.
  const Extent soldierHips = extent(soldierParts(), b, SoldierBone::Hips);
  const Extent hips = extent(terroristParts(), b, SoldierBone::Hips);
  // Only parts attached to the hips are compared, so the legs and boots do not hide how far the
  // tunic hangs.
  EXPECT_LT(hips.lo.y, soldierHips.lo.y - 0.15f);
  // Dark clothes against the soldier's olive, in every scheme he comes in.
  auto luma = [](const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  // The soldier's scheme is the fixed reference, and each skin is compared with it, not with the
  // other skins.
  const SoldierAppearance olive = SoldierAppearance::enemy();
  for (TerroristSkin skin : {TerroristSkin::Black, TerroristSkin::Desert, TerroristSkin::Earth, TerroristSkin::Grey}) {
    const SoldierAppearance a = terroristAppearance(skin);
    EXPECT_EQ(a.outfit, Outfit::Insurgent);
    // With the helmet off, the head wrap takes its place as the largest area of colour on the
    // head, and its brightness may be at most 60% of the olive helmet's.
    EXPECT_FALSE(a.helmet);
    // The head wrap is what the eye picks out first: far darker than the olive helmet.
    EXPECT_LT(luma(a.color(SoldierColor::Scarf)), luma(olive.color(SoldierColor::Helmet)) * 0.6f) << static_cast<int>(skin);
  }
}

TEST(TerroristPose, TheRocketTeamCarriesALauncherInPlaceOfTheRifle) {
  SoldierPose p = make(SoldierState::Aim);
  p.stance = SoldierStance::ShoulderAim;
  const SoldierBones b = computeSoldierBones(p);
  SoldierAppearance a = terroristAppearance(TerroristSkin::Earth);
  // Setting the launcher alone must also hide the rifle; nothing else in the appearance is changed
  // here.
  a.launcher = true;
  std::vector<SoldierPart> shown;
  for (const SoldierPart& part : terroristParts())
    if (a.shows(part.set) && part.bone == SoldierBone::Rifle) shown.push_back(part);
  // Without this stop an empty list would pass the loop below unnoticed, and the extent would stay
  // reversed.
  ASSERT_FALSE(shown.empty());
  for (const SoldierPart& part : shown) EXPECT_NE(part.set, PartSet::Rifle) << "the AK is drawn with the launcher";
  // A tube a metre long, its warhead out past the shoulder.
  SoldierBones straight{};
  // Identity bones leave the parts in the rifle's own frame, where Z runs along the barrel. In the
  // aiming pose a tilted tube would measure shorter along Z than it is.
  straight.fill(glm::mat4(1.0f));
  const Extent e = extent(shown, straight, SoldierBone::Rifle);
  EXPECT_GT(e.hi.z - e.lo.z, 1.0f);
  // This check goes back to the posed bones, because it depends on where the launcher sits
  // relative to the head.
  EXPECT_GT(at(b, SoldierBone::Rifle, kLauncherMuzzle).z, at(b, SoldierBone::Head).z + 0.5f);
  a.rifle = false;  // a ragdoll that lost its weapon draws neither
  // The launcher flag is still set here, so losing the weapon has to win over it, and both sets
  // must be hidden.
  for (const SoldierPart& part : terroristParts()) {
    if (part.set == PartSet::Rifle || part.set == PartSet::Launcher) {
      EXPECT_FALSE(a.shows(part.set));
    }
  }
}

}  // namespace
}  // namespace engine
