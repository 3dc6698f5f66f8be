// The soldier figure over a ragdoll: bones come from the physics bodies once it falls.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SceneComponents.h"

namespace engine {
namespace {

// The world owns the objects, and the raw pointers stay usable only as long as it lives. Bodies
// are matched to bones by index, so a count one short leaves the last bone, the rifle, without a
// body.
struct Figure {
  World world;
  SoldierFigure* figure = nullptr;
  std::vector<GameObject*> bodies;

  explicit Figure(int bodyCount) {
    installRender(world);
    GameObject& root = world.createObject("Soldier");
    figure = &root.addComponent<SoldierFigure>();
    for (int i = 0; i < bodyCount; ++i) {
      GameObject& b = world.createObject("Body" + std::to_string(i));
      // Each body gets its own x, so a bone attached to the wrong body shows up as a distance of
      // at least 1.
      b.transform().setPosition({static_cast<float>(i), 0.2f, 3});
      bodies.push_back(&b);
      figure->ragdollBones.emplace_back(&b);
    }
  }
  // A bone's matrix places its own origin, which need not be the middle of the part, so the
  // shape's centre is carried through the matrix before it is compared with a body.
  glm::vec3 centreOf(const SoldierBones& bones, SoldierBone b) const {
    return glm::vec3(bone(bones, b) * glm::vec4(soldierBoneShape(b).center, 1));
  }
};

TEST(SoldierFigureTest, ARagdollPutsEveryPartOnItsBodyAndTheAnimatedPoseOtherwise) {
  Figure f(kSoldierBoneCount);
  SoldierBones bones{};
  bool rifleShown = false;
  EXPECT_FALSE(f.figure->ragdollPose(bones, rifleShown));  // still standing: the animated pose

  f.figure->ragdoll = true;
  f.bodies[static_cast<int>(SoldierBone::Head)]->setActive(false);
  const glm::mat4 animatedHead = glm::translate(glm::mat4(1), {0, 1.6f, 0});
  // A recognisable matrix is written beforehand, so the last check can tell an untouched bone from
  // one the call overwrote.
  bone(bones, SoldierBone::Head) = animatedHead;
  ASSERT_TRUE(f.figure->ragdollPose(bones, rifleShown));
  EXPECT_TRUE(rifleShown);
  for (SoldierBone b : {SoldierBone::Hips, SoldierBone::Spine, SoldierBone::ThighL, SoldierBone::Rifle})
    EXPECT_NEAR(glm::distance(f.centreOf(bones, b), f.bodies[static_cast<int>(b)]->transform().position()), 0, 1e-4)
        << static_cast<int>(b);
  EXPECT_EQ(bone(bones, SoldierBone::Head), animatedHead);  // a hidden body keeps its animated bone
}

TEST(SoldierFigureTest, ARagdollWithoutARifleBodyDrawsNoRifle) {
  Figure f(kSoldierBoneCount - 1);
  f.figure->ragdoll = true;
  SoldierBones bones{};
  // Starts as true so that the false expected below must have been written by the call.
  bool rifleShown = true;
  ASSERT_TRUE(f.figure->ragdollPose(bones, rifleShown));
  EXPECT_FALSE(rifleShown);
}

}  // namespace
}  // namespace engine
