/*
 * Plays the player's movement through input values in a simulated scene and checks what comes out.
 * Each test builds its own PlayerRig, sets fields on the controls, look or walker, steps the world
 * by seconds or frames, then reads the walker, body, cameras or hit points. Inputs stay as set
 * until a test changes them, so a press is a true followed by steps and then a false. State is
 * read only after enough time for speeds, heights and views to settle, and tolerances cover the
 * rest.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneComponents.h"
#include "player/LevelVolumes.h"
#include "player/MovingElevator.h"
#include "player/MovingPlatform.h"
#include "tests/player/PlayerRig.h"

using namespace player_test;

namespace {

// The moves are joystick amounts, where 2 is the full push and 1 is a plain walk; speed is the
// expected horizontal speed once settled.
struct SpeedCase {
  const char* name;
  float moveX, moveY;
  bool sprint;
  float speed;
};

class WalkSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(WalkSpeed, SettlesAtTheSpeedOfTheInput) {
  const SpeedCase& c = GetParam();
  PlayerRig rig;
  // Turns the stamina limit off so that only the input decides the measured speed.
  rig.walker->limitedSprint = false;
  rig.controls->moveX = c.moveX;
  rig.controls->moveY = c.moveY;
  rig.controls->sprintHold = c.sprint;
  rig.seconds(3);
  EXPECT_NEAR(rig.horizontalSpeed(), c.speed, 0.15f);
  EXPECT_EQ(rig.walker->canRun, c.sprint);
  EXPECT_TRUE(rig.walker->grounded);
  EXPECT_TRUE(rig.walker->moving);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, WalkSpeed,
    ::testing::Values(SpeedCase{"FullJoystickSprints", 0, 2, true, 9}, SpeedCase{"PartPushWalksFaster", 0, 1.7f, false, 6.8f},
                      SpeedCase{"WalkButton", 0, 1, false, 4}, SpeedCase{"Backward", 0, -1, false, 2.4f},
                      SpeedCase{"Strafe", 1, 0, false, 3.2f}, SpeedCase{"Diagonal", 1, 1, false, 4 * 0.7071f * 1.4142f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkerTest, WalksWhereTheLookFaces) {
  PlayerRig rig;
  rig.look->rotationX = 90;  // turned right: forward is +X
  rig.controls->moveY = 1;
  rig.seconds(1);
  const glm::vec3 v = rig.velocity();
  EXPECT_NEAR(v.x, 4, 0.2f);
  EXPECT_NEAR(v.z, 0, 0.2f);
}

// pressFor is how long the sprint button is held, in seconds, before the release that decides the
// outcome.
struct SprintCase {
  const char* name;
  SprintMode mode;
  double pressFor;
  bool sprintingAfterRelease;
};

class SprintPress : public ::testing::TestWithParam<SprintCase> {};

TEST_P(SprintPress, TapsAndHoldsByMode) {
  const SprintCase& c = GetParam();
  PlayerRig rig({0, 0, 0}, true, false);
  rig.walker->sprintMode = c.mode;  // the tap length comes from the mode at start
  rig.controls->moveY = 1;
  rig.seconds(0.5);
  rig.controls->sprintHold = true;
  rig.seconds(c.pressFor);
  EXPECT_TRUE(rig.walker->sprintActive);
  rig.controls->sprintHold = false;
  // A few frames let the walker notice the release before the result is read.
  rig.frames(3);
  EXPECT_EQ(rig.walker->sprintActive, c.sprintingAfterRelease);
}

// In the both mode the limit between a tap and a hold lies between 0.3 and 0.5 s, so these two
// cases sit either side of it. The hold case uses a press shorter than that tap and the toggle
// case one far longer, to show that length does not matter there.
INSTANTIATE_TEST_SUITE_P(Modes, SprintPress,
                         ::testing::Values(SprintCase{"BothTapKeepsSprinting", SprintMode::both, 0.3, true},
                                           SprintCase{"BothPressStopsOnRelease", SprintMode::both, 0.5, false},
                                           SprintCase{"HoldStopsOnRelease", SprintMode::hold, 0.2, false},
                                           SprintCase{"ToggleKeepsAfterALongPress", SprintMode::toggle, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalkerTest, TheViewWidensForTheSprintAndNarrowsForTheSights) {
  PlayerRig rig;
  auto* main = rig.camera->getComponent<engine::CameraComponent>();
  auto* weapon = rig.camera->findChild("WeaponCamera")->getComponent<engine::CameraComponent>();
  EXPECT_FLOAT_EQ(main->fieldOfView, 75);
  rig.controls->moveY = 2;
  rig.controls->sprintHold = true;
  rig.seconds(1.5);
  // Sprinting adds 10 degrees to the resting 75.
  EXPECT_NEAR(main->fieldOfView, 85, 0.1f);
  EXPECT_NEAR(weapon->fieldOfView, 65, 0.1f);
  rig.controls->moveY = 0;
  rig.controls->sprintHold = false;
  // The sprint has to end before the sights go up, so that its wider view no longer competes with
  // the zoom.
  rig.frames(2);
  rig.player->zoomed = true;
  rig.seconds(0.2);
  EXPECT_LT(main->fieldOfView, 60);  // most of the way to the sights' 55 in 0.2 s
  rig.seconds(0.5);
  EXPECT_NEAR(main->fieldOfView, 55, 0.1f);
  EXPECT_NEAR(rig.look->sensitivityAmt, rig.look->sensitivity * 0.3f, 1e-4);  // and the look slows down
}

TEST(WalkerTest, FiringOrStoppingEndsTheSprint) {
  PlayerRig rig;
  rig.controls->moveY = 2;
  rig.controls->sprintHold = true;
  rig.seconds(0.5);
  ASSERT_TRUE(rig.walker->canRun);
  rig.controls->fireHold = true;
  rig.frames(2);
  EXPECT_FALSE(rig.walker->sprintActive);
  EXPECT_FALSE(rig.walker->canRun);
  // Letting go of the trigger does not bring the sprint back: that takes a new press.
  rig.controls->fireHold = false;
  // The sprint button has been down all along, so this half second would show a sprint that
  // resumed by itself.
  rig.seconds(0.5);
  EXPECT_FALSE(rig.walker->canRun);
  EXPECT_NEAR(rig.horizontalSpeed(), 8, 0.2f);  // the full push walks at twice walkSpeed
  rig.controls->moveY = 0;
  rig.controls->sprintHold = false;
  rig.frames(3);
  EXPECT_FALSE(rig.walker->sprintActive);
}

TEST(WalkerTest, StaminaRunsOutAfterFiveSecondsAndComesBackThreeSecondsLater) {
  PlayerRig rig;
  rig.controls->moveY = 2;
  rig.controls->sprintHold = true;
  // 4.8 s and then 5.2 s fall either side of the five-second limit.
  rig.seconds(4.8);
  EXPECT_TRUE(rig.walker->canRun);
  rig.seconds(0.4);
  EXPECT_FALSE(rig.walker->sprintActive);
  EXPECT_TRUE(rig.walker->staminaDepleted);
  // Pressing again while out of breath does not run.
  auto press = [&] {
    // The button must go up first, since only a new press can start a sprint.
    rig.controls->sprintHold = false;
    rig.frames(2);
    rig.controls->sprintHold = true;
    rig.frames(3);
  };
  // The first press comes about 2.3 s after the stamina ran out, too early; the second, 1.2 s
  // later, is past the three seconds.
  rig.seconds(2);
  press();
  EXPECT_FALSE(rig.walker->canRun);
  rig.seconds(1.2);
  press();
  EXPECT_TRUE(rig.walker->canRun);
  EXPECT_NEAR(rig.walker->staminaForSprintAmt, rig.walker->staminaForSprint, 0.1f);  // full again
}

TEST(WalkerTest, HoldingJumpJumpsAgainOnlyAfterTheLandingPause) {
  PlayerRig rig;
  rig.seconds(1);
  const float ground = rig.feet().y;
  rig.controls->jumpPress = true;
  std::vector<double> takeOffs, landings;
  // The rig has stood for a second, so starting as grounded keeps the first frame from counting as
  // a landing.
  bool wasJumping = false, wasGrounded = true;
  float highest = ground;
  for (int i = 0; i < 60 * 5; ++i) {
    rig.frames(1);
    const double t = rig.world.time().time();
    // Both lists record only the frame on which the state changes, not every frame spent in it.
    if (rig.walker->jumping && !wasJumping) takeOffs.push_back(t);
    if (rig.walker->grounded && !wasGrounded) landings.push_back(t);
    wasJumping = rig.walker->jumping;
    wasGrounded = rig.walker->grounded;
    highest = std::max(highest, rig.feet().y);
  }
  EXPECT_GT(highest - ground, 1.0f);
  ASSERT_GE(takeOffs.size(), 3u);
  ASSERT_GE(landings.size(), 2u);
  // Every later take-off comes just past 0.35 s after the landing before it.
  for (std::size_t i = 1; i < takeOffs.size() && i - 1 < landings.size(); ++i) {
    // The first take-off starts from the ground with no landing before it, so take-off i pairs
    // with landing i - 1. The window of 0.05 s allows about three frames of delay.
    const double pause = takeOffs[i] - landings[i - 1];
    EXPECT_GT(pause, 0.35);
    EXPECT_LT(pause, 0.35 + 0.05);
  }
  EXPECT_EQ(rig.player->hitPoints, 100);  // jumps on flat ground do not hurt
}

TEST(WalkerTest, CrouchingUnderALowCeilingCannotBeUndoneUntilThereIsRoom) {
  PlayerRig rig;
  // One full press switches the stance; the 0.7 s lets the change of height finish before anything
  // is measured.
  auto press = [&] {
    rig.controls->crouchHold = true;
    rig.frames(2);
    rig.controls->crouchHold = false;
    rig.seconds(0.7);
  };
  press();
  EXPECT_TRUE(rig.walker->crouched);
  EXPECT_FLOAT_EQ(rig.walker->capsuleHeight(), 1.25f);
  // The feet stay on the floor, so the capsule loses its height from the top.
  EXPECT_NEAR(rig.feet().y, 0, 0.05f);
  // The underside is at 1.75 - 0.25 = 1.5, above the crouched height of 1.25 but below the
  // standing 2.
  GameObject& ceiling = rig.box("Ceiling", {0, 1.75f, 0}, {4, 0.5f, 4});
  press();
  EXPECT_TRUE(rig.walker->crouched);
  rig.world.destroy(ceiling);
  // Gives the removal a frame to take effect before the next press looks for room.
  rig.frames(1);
  press();
  EXPECT_FALSE(rig.walker->crouched);
  EXPECT_FLOAT_EQ(rig.walker->capsuleHeight(), 2);
  EXPECT_NEAR(rig.feet().y, 0, 0.05f);
}

TEST(WalkerTest, LyingProneLowersTheBodyFurtherAndSlowsTheWalk) {
  PlayerRig rig;
  rig.controls->proneHold = true;
  rig.frames(2);
  rig.controls->proneHold = false;
  rig.seconds(1);
  EXPECT_TRUE(rig.walker->prone);
  EXPECT_NEAR(rig.walker->capsuleHeight(), 1.25f / 1.15f, 1e-4);
  EXPECT_FLOAT_EQ(rig.walker->midPos, rig.walker->proneCamHeight);
  rig.controls->moveY = 1;
  rig.seconds(2);
  EXPECT_TRUE(rig.walker->proneMove);
  EXPECT_NEAR(rig.horizontalSpeed(), 4 * 0.45f * 0.55f, 0.1f);  // the prone and the low-camera factors
}

TEST(WalkerTest, TheCameraSitsAtTheEyeOfEachStance) {
  PlayerRig rig;
  rig.seconds(1);
  GameObject* pivot = rig.root->findChild("CameraPivot");
  EXPECT_NEAR(pivot->transform().position().y, rig.walker->centre().y + 0.89f, 0.02f);
  rig.controls->crouchHold = true;
  rig.seconds(1);
  EXPECT_NEAR(pivot->transform().position().y, rig.walker->centre().y + 0.45f, 0.02f);
  // With the feet at 0 the crouched centre is near 0.625, which puts the eye at about 1.075.
  EXPECT_LT(pivot->transform().position().y, 1.2f);
}

struct FallCase {
  const char* name;
  float height;
  bool water;
  float damage;
};

class Fall : public ::testing::TestWithParam<FallCase> {};

// Damage counts from the start of the drop: 6 units cost 12, two per unit, while 5 units cost
// nothing. Charging only the part beyond the threshold would give far less.
TEST_P(Fall, DamagesTheWholeDropBeyondTheThreshold) {
  const FallCase& c = GetParam();
  PlayerRig rig({0, c.height, 0});
  if (c.water) rig.volume<WaterVolume>("Puddle", {0, 0.2f, 0}, {10, 0.4f, 10});  // too shallow to swim in
  rig.seconds(3);
  EXPECT_TRUE(rig.walker->grounded);
  EXPECT_NEAR(100 - rig.player->hitPoints, c.damage, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Drops, Fall,
                         ::testing::Values(FallCase{"SixUnitsDealTwelve", 6, false, 12}, FallCase{"FiveUnitsDealNone", 5, false, 0},
                                           FallCase{"IntoWaterDealsNone", 6, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalkerTest, UnderWaterTheBreathRunsOutAndThePlayerDrowns) {
  PlayerRig rig({0, 2, 0});
  // With 3 s of breath, drowning begins at 2 s and damage at 3 s. The checks fall at 0.5, 2.2, 3.2
  // and 5 s.
  rig.walker->holdBreathDuration = 3;
  rig.volume<WaterVolume>("Lake", {0, 5, 0}, {20, 10, 20});
  rig.seconds(0.5);
  EXPECT_TRUE(rig.walker->swimming);
  EXPECT_TRUE(rig.walker->holdingBreath);
  EXPECT_TRUE(rig.walker->hideWeapon);
  rig.seconds(1.7);  // past holdBreathDuration / 1.5
  EXPECT_TRUE(rig.walker->drowning);
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
  rig.seconds(1);  // past holdBreathDuration: the first breath of water
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 93);
  // The second loss of 7 is due at 3 + 1.75 = 4.75 s, and a third not before 6.5 s.
  rig.seconds(1.8);  // and one every 1.75 s
  EXPECT_FLOAT_EQ(rig.player->hitPoints, 86);
}

TEST(WalkerTest, OnALadderTheLookUpClimbsAndLettingGoHolds) {
  PlayerRig rig;
  rig.volume<LadderVolume>("Ladder", {0, 5, 0}, {3, 10, 3});
  rig.box("Wall", {0, 5, 1.2f}, {3, 10, 0.4f});  // what the ladder leans on
  rig.seconds(0.2);
  EXPECT_TRUE(rig.walker->climbing);
  EXPECT_TRUE(rig.walker->hideWeapon);
  rig.look->rotationY = 48;  // looking up
  rig.controls->moveY = 1;
  const float start = rig.feet().y;
  rig.seconds(1);
  EXPECT_NEAR(rig.velocity().y, 1.2f, 0.1f);
  // A full second at 1.2 would rise 1.2; the lower bound leaves time to get up to speed.
  EXPECT_GT(rig.feet().y - start, 0.8f);
  rig.controls->moveY = 0;
  rig.seconds(0.3);
  // Taken 0.3 s after letting go, so the last of the climbing motion is not mistaken for slipping.
  const float held = rig.feet().y;
  rig.seconds(1);
  EXPECT_NEAR(rig.feet().y, held, 0.02f);  // no gravity on the ladder
}

TEST(WalkerTest, AMovingPlatformCarriesThePlayerUntilItStepsOff) {
  PlayerRig rig({0, 0.5f, 0});
  GameObject& deck = rig.box("Deck", {0, 0.25f, 0}, {4, 0.5f, 4});
  auto& mover = deck.addComponent<MovingPlatform>();
  mover.pointB = {20, 0, 0};
  mover.speed = 2;
  rig.seconds(0.5);
  EXPECT_EQ(rig.walker->platform(), &deck);
  EXPECT_EQ(rig.body->parent(), &deck);
  const float x0 = rig.feet().x, deck0 = deck.transform().position().x;
  rig.seconds(2);
  // Compares distances travelled, since the player need not stand at the deck's centre.
  EXPECT_NEAR(rig.feet().x - x0, deck.transform().position().x - deck0, 0.1f);
  EXPECT_GT(deck.transform().position().x - deck0, 3.5f);
  // Walking off the deck ends the ride.
  rig.controls->moveY = 2;
  rig.controls->sprintHold = true;
  // Forward is +Z while the deck moves along X, so the player leaves over the edge 2 units ahead.
  EXPECT_TRUE(rig.until([&] { return rig.walker->platform() == nullptr; }, 3));
  EXPECT_EQ(rig.body->parent(), nullptr);  // back at the scene root where it started
}

TEST(WalkerTest, AnElevatorLiftsItsRiderAndComesBackDown) {
  PlayerRig rig({0, 0.5f, 0});
  GameObject& lift = rig.box("Lift", {0, 0.25f, 0}, {3, 0.5f, 3});
  auto& elevator = lift.addComponent<MovingElevator>();
  elevator.height = 4;
  rig.seconds(3.5);
  // The centre starts at 0.25 and rises by the height of 4; the rider stands on the top face, 0.25
  // higher.
  EXPECT_NEAR(lift.transform().position().y, 4.25f, 0.01f);
  EXPECT_NEAR(rig.feet().y, 4.5f, 0.1f);
  EXPECT_EQ(rig.player->hitPoints, 100);
}

TEST(WalkerTest, ClimbsAStairStepInItsWay) {
  PlayerRig rig;
  rig.box("Step", {0, 0.3f, 7}, {4, 0.6f, 10});
  rig.controls->moveY = 1;
  rig.seconds(3);
  EXPECT_NEAR(rig.feet().y, 0.6f, 0.1f);
  // The step's front edge is at z = 7 - 5 = 2, so this shows the player got onto it and did not
  // stop against it.
  EXPECT_GT(rig.feet().z, 2.5f);
}

TEST(WalkerTest, ASlopeSteeperThanTheLimitCannotBeWalkedUp) {
  // One angle on each side of the walkable limit, each in a fresh rig.
  for (auto [degrees, climbs] : {std::pair{25.f, true}, std::pair{55.f, false}}) {
    PlayerRig rig;
    GameObject& ramp = rig.box("Ramp", {0, 0, 5}, {6, 0.5f, 24});  // meets the floor about 4 ahead
    ramp.transform().setEulerAngles({-degrees, 0, 0});  // rising away from the player
    rig.controls->moveY = 1;
    rig.seconds(4);
    EXPECT_EQ(rig.feet().y > 1.5f, climbs) << degrees << " degrees, feet at " << rig.feet().y;
    // Checks that the steep ramp was recognised as too steep, and that the player did not merely
    // fall short of the height.
    if (!climbs) {
      EXPECT_TRUE(rig.walker->rayTooSteep);
    }
  }
}

TEST(WalkerTest, AWallAheadTakesTheForwardPushAway) {
  PlayerRig rig;
  rig.box("Wall", {0, 1.5f, 1.2f}, {6, 3, 0.4f});
  rig.controls->moveY = 1;
  rig.seconds(1);
  // The controls still ask for 1; it is the walker's own copy of the input that the wall zeroes.
  EXPECT_FLOAT_EQ(rig.walker->inputY, 0);
  EXPECT_LT(rig.horizontalSpeed(), 0.1f);
  rig.controls->moveY = -1;  // backing away is allowed
  rig.seconds(0.5);
  EXPECT_FLOAT_EQ(rig.walker->inputY, -1);
}

TEST(WalkerTest, TheDeadStopSteeringAndLookingAround) {
  PlayerRig rig;
  rig.controls->moveY = 1;
  rig.seconds(1);
  // 200 is more than the 100 hit points, so this one hit kills.
  rig.player->ApplyDamage(200, nullptr, false);
  // No frame has run since the hit, so the input must be cleared within the damage call itself.
  EXPECT_EQ(rig.walker->inputY, 0);
  EXPECT_TRUE(rig.walker->cancelSprint);
  rig.seconds(1);
  EXPECT_LT(rig.horizontalSpeed(), 0.2f);
  EXPECT_FALSE(rig.look->enabled());
  // The view sinks to the height used for lying prone.
  EXPECT_EQ(rig.walker->midPos, rig.walker->proneCamHeight);
}

}  // namespace
