// The insurgent's body and ragdoll templates with his animator: the parameters his controller
// drives settle into their states, the bone bodies and the muzzle follow the pose, and the
// ragdoll starts from the pose copied at the moment of death, in his clothes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/TerroristMaterial.h"
#include "engine/anim/Animator.h"
#include "engine/render/TerroristFigure.h"
#include "tests/enemies/NpcWorld.h"

using namespace npc_test;

namespace {

// What the controller's death does to the pose: every same-named part of the ragdoll takes the
// living part's place and rotation.
void copyTransforms(const GameObject& from, GameObject& to) {
  // The parent is placed before its children, because moving it afterwards would carry them off
  // the places they had just been given.
  to.transform().setPosition(from.transform().position());
  to.transform().setRotation(from.transform().rotation());
  // The walk follows the ragdoll's tree, not the living body's. A ragdoll part with no namesake
  // keeps its template pose relative to its parent, and nothing below it is visited.
  for (GameObject* child : to.children())
    if (const GameObject* source = from.findChild(child->name())) copyTransforms(*source, *child);
}

// World position of a named part. The name must exist in the body, as the lookup's result is used
// unchecked.
glm::vec3 partAt(GameObject& o, const char* name) { return o.findChild(name)->transform().position(); }

// Angle in degrees, 0 to 180, between two parts' rotations, whatever way the whole body is turned.
// A relative quaternion with w = 0.7071 gives 2 * acos(0.7071), about 90 degrees. The absolute
// value is needed because q and -q are the same rotation, and the min keeps a w rounded just above
// 1 from making acos return NaN.
float turnBetween(GameObject& o, const char* a, const char* b) {
  const glm::quat r = glm::inverse(o.findChild(a)->transform().rotation()) * o.findChild(b)->transform().rotation();
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(r.w))));
}

// Pairs of neighbouring parts whose bend is measured before and after the ragdoll is simulated.
// The bends are matched to these pairs by index.
const std::pair<const char*, const char*> kJoints[] = {
    {"Hips", "Chest"}, {"Chest", "Head"}, {"Chest", "UpperArmL"}, {"UpperArmL", "ForearmL"}, {"Chest", "UpperArmR"},
    {"UpperArmR", "ForearmR"}, {"Hips", "ThighL"}, {"ThighL", "ShinL"}, {"Hips", "ThighR"}, {"ThighR", "ShinR"}};

// Parts whose places must carry over from the living body to the ragdoll; the recorded positions
// follow this order.
const char* const kBoneParts[] = {"Hips", "Chest", "Head", "UpperArmL", "ForearmL", "UpperArmR",
                                  "ForearmR", "ThighL", "ShinL", "ThighR", "ShinR", "Rifle"};

struct InsurgentBodyTest : ::testing::Test {
  NpcWorld w;
  // Makes a body facing +z. A failed build is reported with EXPECT because ASSERT can't be used in
  // a function that returns a value.
  GameObject& body(glm::vec3 at = {0, 0, 0}) {
    GameObject* b = w.world.instantiate("terrorist_body", at, yaw(0));
    EXPECT_NE(b, nullptr);
    return *b;
  }
  static engine::Animator& anim(GameObject& b) { return *b.getComponent<engine::Animator>(); }
};

TEST_F(InsurgentBodyTest, HisAnimatorDeclaresWhatHisControllerDrives) {
  GameObject& b = body();
  const engine::AnimatorController* c = anim(b).controllerData();
  ASSERT_NE(c, nullptr);
  using T = engine::AnimatorParameterType;
  const std::pair<const char*, T> expected[] = {
      {"IsDead", T::Bool},        {"IsShoot", T::Bool},       {"isFlash", T::Bool},      {"VerAimAngle", T::Float},
      {"HorAimAngle", T::Float},  {"Vertical", T::Float},     {"Horizontal", T::Float},  {"InputMagnitude", T::Float},
      {"StandingPose", T::Float}, {"IsStopRU", T::Bool},      {"IsStopLU", T::Bool},     {"isCrouch", T::Bool},
      {"IsReload", T::Bool},      {"ReloadTrg", T::Trigger},  {"HitTrg", T::Trigger},    {"isCoverLeft", T::Bool},
      {"isCoverRight", T::Bool}};
  for (const auto& [name, type] : expected) {
    // A missing parameter gives a negative index, so this must be asserted before the index is
    // cast to an unsigned type and used.
    const int i = c->parameterIndex(name);
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c->parameters[static_cast<std::size_t>(i)].type, type) << name;
  }
  // Asserted first because the next check reads layer 3, which needs at least four layers.
  ASSERT_GE(c->layers.size(), 4u);
  EXPECT_GE(c->layers[3].stateIndex("Rifle_Reload_2"), 0);
}

TEST_F(InsurgentBodyTest, WhatTheRoutinesSetSettlesIntoItsStateWithoutFlickering) {
  struct Set {
    const char* name;
    float value;  // bools: non-zero is true
  };
  struct Case {
    const char* what;
    std::vector<Set> sets;
    int layer;
    const char* state;
  };
  // Several rows pin down priority: flashed wins over crouching, and death over flashed. With
  // InputMagnitude at 1, a Vertical of 0.2 walks and 0.8 runs, and IsShoot turns these into
  // AimWalk and AimRun. An InputMagnitude of 0.5 with Vertical left unset still stands in Aim.
  const std::vector<Case> cases = {
      {"nothing", {}, 0, "Idle"},
      {"shooting", {{"IsShoot", 1}}, 0, "Aim"},
      {"combat stance", {{"StandingPose", 0.1f}, {"InputMagnitude", 0.5f}}, 0, "Aim"},
      {"rocket kneel", {{"StandingPose", 0.3f}}, 0, "Aim"},
      {"crouching", {{"isCrouch", 1}, {"StandingPose", 0.1f}}, 0, "Crouch"},
      {"walking", {{"InputMagnitude", 1}, {"Vertical", 0.2f}}, 0, "Walk"},
      {"running", {{"InputMagnitude", 1}, {"Vertical", 0.8f}, {"StandingPose", 0.1f}}, 0, "Run"},
      {"aiming on a walk", {{"InputMagnitude", 1}, {"Vertical", 0.2f}, {"IsShoot", 1}}, 0, "AimWalk"},
      {"firing on the run", {{"InputMagnitude", 1}, {"Vertical", 0.8f}, {"IsShoot", 1}}, 0, "AimRun"},
      {"flashed while crouching", {{"isCrouch", 1}, {"isFlash", 1}}, 0, "Flashed"},
      {"dead while flashed", {{"isFlash", 1}, {"IsDead", 1}}, 0, "Death"},
      {"lean left", {{"isCoverLeft", 1}, {"IsShoot", 1}}, 1, "LeanLeft"},
      {"lean right", {{"isCoverRight", 1}}, 1, "LeanRight"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh body for each case, 3 m further along x (3, 6, 9 and so on), so no parameter or
    // state carries over from the case before.
    GameObject& b = body({x += 3, 0, 0});
    engine::Animator& a = anim(b);
    for (const Set& s : c.sets) {
      // The controller's declared type decides which setter is used. Whatever isn't a Bool goes to
      // setFloat, so the table must not list triggers, and each name must be declared.
      const auto* p = &a.controllerData()->parameters[static_cast<std::size_t>(a.controllerData()->parameterIndex(s.name))];
      if (p->type == engine::AnimatorParameterType::Bool) a.setBool(s.name, s.value != 0);
      else a.setFloat(s.name, s.value);
    }
    // 0.6 s is 36 frames for transitions to finish. The ten frames after that catch two states
    // whose conditions keep handing over to each other, which a single check could miss.
    w.run(0.6);
    EXPECT_EQ(a.currentState(c.layer), c.state);
    for (int i = 0; i < 10; ++i) {
      w.frame();
      ASSERT_EQ(a.currentState(c.layer), c.state) << "left its state after settling";
    }
  }
}

TEST_F(InsurgentBodyTest, AReloadPlaysOnLayerThreeAndAHitOnItsOwnLayer) {
  GameObject& b = body();
  engine::Animator& a = anim(b);
  // The aiming stance is settled before the triggers fire, so the base layer has a known state for
  // the reload and the hit to leave alone.
  a.setBool("IsShoot", true);
  w.run(0.3);
  a.setTrigger("ReloadTrg");
  a.setTrigger("HitTrg");
  w.frame();
  w.frame();  // entered at its start, then under way
  EXPECT_EQ(a.currentState(3), "Rifle_Reload_2");
  EXPECT_GT(a.normalizedTime(3), 0);
  EXPECT_EQ(a.currentState(2), "Hit");
  EXPECT_EQ(a.currentState(0), "Aim");  // he keeps his stance through both
  EXPECT_GT(b.getComponent<engine::TerroristFigure>()->flash(), 0) << "the hit flashes the body";
  // The figure shows the reload over the aim.
  const engine::SoldierPose pose = b.getComponent<engine::TerroristFigure>()->pose();
  EXPECT_EQ(pose.state, engine::SoldierState::Aim);
  // In the pose, a reload or flinch that is under way has a value from 0 up; the last check of
  // this test expects a negative reload once it is over.
  EXPECT_GT(pose.reload, 0);
  EXPECT_GE(pose.flinch, 0);
  // Long enough for both one-shot states to play out and return to their resting states with no
  // further input.
  w.run(2.3);
  EXPECT_EQ(a.currentState(3), "Ready");
  EXPECT_EQ(a.currentState(2), "Steady");
  EXPECT_LT(b.getComponent<engine::TerroristFigure>()->pose().reload, 0);
}

TEST_F(InsurgentBodyTest, HisHitBoxesAndMuzzleFollowThePose) {
  GameObject& b = body();
  engine::Animator& a = anim(b);
  a.setBool("IsShoot", true);
  w.run(0.5);
  // Taken in the standing aim, as the baseline for the raised and crouched poses below.
  const glm::vec3 hips = partAt(b, "Hips"), head = partAt(b, "Head"), muzzle = partAt(b, "Muzzle");
  // The muzzle sits at the end of the shouldered rifle, ahead of the body at eye height.
  EXPECT_GT(muzzle.z, 0.6f);
  // The band runs from 0.3 m below the head part's centre to 0.1 m above it.
  EXPECT_NEAR(muzzle.y, head.y - 0.1f, 0.2f);
  EXPECT_LT(glm::distance(muzzle, partAt(b, "Rifle")), 0.75f);
  a.setFloat("VerAimAngle", 30);
  w.run(0.2);
  EXPECT_GT(partAt(b, "Muzzle").y, muzzle.y + 0.15f) << "aiming up raises the muzzle";
  // The aim is levelled again before he crouches; otherwise the raised muzzle would offset part of
  // the drop measured below.
  a.setFloat("VerAimAngle", 0);
  a.setBool("isCrouch", true);
  w.run(0.6);
  EXPECT_LT(partAt(b, "Hips").y, hips.y - 0.3f);
  EXPECT_LT(partAt(b, "Head").y, head.y - 0.3f);
  EXPECT_LT(partAt(b, "Muzzle").y, muzzle.y - 0.3f);
}

TEST_F(InsurgentBodyTest, HisRagdollStartsFromThePoseOfTheMomentOfDeathInHisClothes) {
  GameObject& b = body({0, 0, 0});
  auto* figure = b.getComponent<engine::TerroristFigure>();
  figure->skin = engine::TerroristSkin::Desert;
  // A crouch with a turned aim is far from the template's rest pose, so a ragdoll that ignored the
  // copied pose would fail the position checks.
  anim(b).setBool("isCrouch", true);
  anim(b).setFloat("HorAimAngle", 20);
  w.run(0.8);

  GameObject* ragdoll = w.world.instantiate("terrorist_ragdoll", b.transform().position(), b.transform().rotation());
  ASSERT_NE(ragdoll, nullptr);
  auto* clothes = ragdoll->getComponent<terroristMaterial>();
  ASSERT_NE(clothes, nullptr);
  clothes->MaterialChange(figure->skin);
  // The copy is made before any frame runs on the ragdoll, so its physics starts from this pose.
  copyTransforms(b, *ragdoll);
  // The living positions must be recorded before the body is destroyed. The bends are read from
  // the ragdoll itself, straight after the copy and before it has moved.
  std::vector<glm::vec3> living;
  for (const char* name : kBoneParts) living.push_back(partAt(b, name));
  std::vector<float> bends;
  for (const auto& [from, to] : kJoints) bends.push_back(turnBetween(*ragdoll, from, to));
  w.world.destroy(b);
  w.frame();

  auto* dead = ragdoll->getComponent<engine::TerroristFigure>();
  EXPECT_EQ(dead->skin, engine::TerroristSkin::Desert);
  EXPECT_TRUE(dead->ragdoll);
  // One frame has run since the copy, so 3 cm is allowed for the movement of that first step.
  for (std::size_t i = 0; i < std::size(kBoneParts); ++i)
    EXPECT_LT(glm::distance(partAt(*ragdoll, kBoneParts[i]), living[i]), 0.03f) << kBoneParts[i];
  EXPECT_LT(partAt(*ragdoll, "Hips").y, 0.75f) << "kneeling, not the template's standing rest pose";
  // What is drawn is where the bodies are.
  bool rifleShown = false;
  // The call also sets rifleShown, which starts false so that the check proves the rifle is
  // reported as drawn.
  const engine::SoldierBones bones = dead->worldBones(rifleShown);
  EXPECT_TRUE(rifleShown);
  // The spine shape's centre is taken through the bone's matrix into world space; the 1 in the
  // fourth component makes the translation apply. The result must coincide with the Chest part.
  const glm::vec3 chestBone(bone(bones, engine::SoldierBone::Spine) *
                            glm::vec4(engine::soldierBoneShape(engine::SoldierBone::Spine).center, 1));
  EXPECT_LT(glm::distance(chestBone, partAt(*ragdoll, "Chest")), 1e-3f);

  // The joints were made about the copied pose: nothing is wrenched back to the template's.
  for (int i = 0; i < 3; ++i) w.frame();
  // Four frames after the copy each joint may have bent by up to 8 degrees as he starts to fall; a
  // joint snapping back to a clearly different rest angle would exceed that.
  for (std::size_t i = 0; i < std::size(kJoints); ++i)
    EXPECT_NEAR(turnBetween(*ragdoll, kJoints[i].first, kJoints[i].second), bends[i], 8.0f)
        << kJoints[i].first << " to " << kJoints[i].second;

  // He falls and his joints hold him together.
  w.run(2.5);
  // A low chest shows that he fell, and the distances between linked parts show that the joints
  // held while he did.
  EXPECT_LT(partAt(*ragdoll, "Chest").y, 0.5f);
  EXPECT_LT(glm::distance(partAt(*ragdoll, "Head"), partAt(*ragdoll, "Chest")), 0.6f);
  EXPECT_LT(glm::distance(partAt(*ragdoll, "ShinL"), partAt(*ragdoll, "ThighL")), 0.6f);
}

}  // namespace
