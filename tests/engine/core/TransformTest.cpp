/*
 * Checks the rotation convention and how positions, parents and scales behave in the object tree.
 * Euler angles are turned into quaternions and back, and objects are then moved, turned and
 * reparented in a fresh World for each test. Results of rotations are compared through expectNear,
 * because they carry rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ConventionAndReadBackRanges) {
  // Yaw 90 turns forward (+Z) to +X; pitch 90 looks down.
  expectNear(eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  expectNear(eulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // Yaw and roll come back from 0 up to 360, so -90 returns as 270 and 370 as 10, while a pitch of
  // -30 keeps its sign.
  struct Case { glm::vec3 in, out; };
  for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-30, -90, 0}, {-30, 270, 0}},
                        Case{{0, 370, -10}, {0, 10, 350}}, Case{{45, 180, 90}, {45, 180, 90}}}) {
    expectNear(quatToEuler(eulerToQuat(c.in)), c.out);
  }
}

TEST(Transform, ParentingKeepsWorldOrLocalLayout) {
  World w;
  GameObject& parent = w.createObject("P");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  GameObject& a = w.createObject("A");
  a.transform().setPosition({1, 2, 3});
  // With true the world position is kept and the local one is recomputed; with false, as for B
  // below, the local one is kept.
  a.setParent(&parent, true);
  expectNear(a.transform().position(), {1, 2, 3});
  GameObject& b = w.createObject("B");
  b.transform().setPosition({0, 0, 1});
  b.setParent(&parent, false);
  expectNear(b.transform().localPosition(), {0, 0, 1});
  // The parent's yaw of 90 turns the local +Z into world +X, so 10 + 1 = 11.
  expectNear(b.transform().position(), {11, 0, 0});
  parent.transform().setPosition({20, 0, 0});
  expectNear(b.transform().position(), {21, 0, 0});
  expectNear(parent.transform().inverseTransformPoint(b.transform().position()), {0, 0, 1});
  // Refused: a parent inside its own subtree.
  LogCapture log;
  parent.setParent(&b);
  EXPECT_EQ(parent.parent(), nullptr);
  b.setParent(nullptr);
  EXPECT_EQ(parent.children().size(), 1u);
  EXPECT_EQ(parent.findChild("A"), &a);
}

TEST(Transform, NonFiniteValuesAreRefused) {
  World w;
  GameObject& o = w.createObject("O");
  LogCapture log;
  // A refused value leaves the earlier one in place.
  o.transform().setPosition({std::nanf(""), 0, 0});
  o.transform().setLocalScale({1, INFINITY, 1});
  EXPECT_EQ(o.transform().position(), glm::vec3(0));
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(log.contains("non-finite position refused"));
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
  World w;
  GameObject& o = w.createObject("O");
  o.transform().lookAt({-5, 0, 0});
  expectNear(o.transform().forward(), {-1, 0, 0});
  expectNear(o.transform().up(), {0, 1, 0});
}

}  // namespace
