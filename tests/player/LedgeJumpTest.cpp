// Jumping off the ledges of the real town in level 1 of "GameplayClassic" with the HUD's stick
// and jump button: the fall hurts by the drop from the ledge the player left, not from the top
// of his jump. A watch tower's 4.2 m platform is below the 5.5 m threshold, so leaping its rail
// costs nothing; the headquarters' upper roof is above it and costs twice its height.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/vec3.hpp>

#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/SmoothMouseLook.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

struct LedgeCase {
  const char* name;
  const char* prop;
  glm::vec3 spot;  // where to stand on the ledge, from the prop's origin
  float takeOffX;  // where to jump, from the prop's origin along the run (+X)
  float ledge;     // the ledge's height above the ground below it
  float damage;
};

void PrintTo(const LedgeCase& c, std::ostream* os) { *os << c.name; }

class LedgeJump : public ::testing::TestWithParam<LedgeCase> {};

TEST_P(LedgeJump, TheFallCountsFromTheLedgeNotFromTheTopOfTheJump) {
  const LedgeCase& c = GetParam();
  ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  engine::GameObject* player = scene.object("Player");
  engine::GameObject* prop = scene.object(std::string("Environment/Segment0_Town/Compound/") + c.prop);
  FPSPlayer* body = scene.at<FPSPlayer>("Player");
  FPSRigidBodyWalker* walker = scene.at<FPSRigidBodyWalker>("Player");
  SmoothMouseLook* look = scene.at<SmoothMouseLook>("Player/CameraPivot");
  ASSERT_TRUE(player && prop && body && walker && look);

  player->transform().setPosition(prop->transform().position() + c.spot);
  look->rotationX = 90;  // facing +X, over the edge
  scene.wait(0.5);
  ASSERT_TRUE(walker->grounded);
  const float top = player->transform().position().y;
  ASSERT_NEAR(top, c.ledge, 0.05f) << "the player does not stand on the ledge";
  ASSERT_FLOAT_EQ(body->hitPoints, 100);

  // Run at the edge and jump just before it, as a player leaps a rail or a gap.
  scene.stick(1);
  const float takeOff = prop->transform().position().x + c.takeOffX;
  for (int i = 0; i < 3 * 60 && player->transform().position().x < takeOff; ++i) scene.frames(1);
  ASSERT_TRUE(walker->grounded) << "the player left the ledge before the jump";
  scene.press("HUD/HudRoot/Jump");
  for (int i = 0; i < 4 * 60 && player->transform().position().y > 0.5f; ++i) scene.frames(1);
  scene.release("HUD/HudRoot/Jump");
  scene.stick(0);
  scene.wait(1.5);
  ASSERT_TRUE(walker->grounded);
  const float landed = player->transform().position().y;
  ASSERT_LT(landed, 0.3f) << "the player never got off the ledge";
  EXPECT_NEAR(top - landed, c.ledge, 0.1f);
  EXPECT_NEAR(100 - body->hitPoints, c.damage, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Ledges, LedgeJump,
                         ::testing::Values(LedgeCase{"OverTheRailOfAWatchTower", "TowerWest", {-1.6f, 4.2f, 0}, 0.6f, 4.2f, 0},
                                           LedgeCase{"OffTheUpperRoofOfTheHeadquarters", "Headquarters",
                                                     {0.5f, 6.65f, 1.5f}, 3.0f, 6.65f, 13.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
