// The aim and run controls of the real HUD in level 1 of "GameplayClassic": after every press of
// a sequence (taps of the aim button, pushes of the stick, the run button held and let go) the
// control does what the sequence asks, and its lamp on the HUD shows exactly that.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

enum class Act { TapAim, TapSidearm, Stick, PressRun, ReleaseRun, Wait };
enum class Control { Aim, Run };

struct Step {
  Act act;
  float value;  // the stick's push, or seconds to wait
  bool on;      // whether the sights are up / the sprint is on afterwards
};

struct ToggleCase {
  const char* name;
  Control control;
  std::vector<Step> steps;
};

constexpr Step tapAim(bool on) { return {Act::TapAim, 0, on}; }
constexpr Step stick(float push, bool on) { return {Act::Stick, push, on}; }
constexpr Step pressRun(bool on) { return {Act::PressRun, 0, on}; }
constexpr Step releaseRun(bool on) { return {Act::ReleaseRun, 0, on}; }
constexpr Step wait(float seconds, bool on) { return {Act::Wait, seconds, on}; }

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class HudToggles : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(HudToggles, EachPressLeavesTheControlAndItsLampAgreeing) {
  const ToggleCase& c = GetParam();
  ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  const FPSPlayer* player = scene.at<FPSPlayer>("Player");
  const FPSRigidBodyWalker* walker = scene.at<FPSRigidBodyWalker>("Player");
  ASSERT_TRUE(player && walker);
  const bool aim = c.control == Control::Aim;
  const std::string lamp = aim ? "HUD/HudRoot/Zoom/On" : "HUD/HudRoot/Run/On";
  ASSERT_FALSE(scene.shown(lamp));

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    switch (s.act) {
      case Act::TapAim: scene.tap("HUD/HudRoot/Zoom"); break;
      case Act::TapSidearm: scene.tap("HUD/HudRoot/SecondGun"); break;
      case Act::Stick: scene.stick(s.value); break;
      case Act::PressRun: scene.press("HUD/HudRoot/Run"); break;
      case Act::ReleaseRun: scene.release("HUD/HudRoot/Run"); break;
      case Act::Wait: scene.wait(s.value); break;
    }
    scene.frames(6);  // the body's physics steps and the HUD catch up
    const bool state = aim ? player->zoomed : walker->sprintActive;
    EXPECT_EQ(state, s.on) << "after step " << i + 1 << (aim ? ": the sights" : ": the sprint");
    EXPECT_EQ(scene.shown(lamp), state) << "after step " << i + 1 << ": the lamp disagrees with the control";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, HudToggles,
    ::testing::Values(
        ToggleCase{"OneTapAims", Control::Aim, {tapAim(true), wait(1, true)}},
        ToggleCase{"TwoQuickTapsLowerTheSights", Control::Aim, {tapAim(true), tapAim(false), wait(1, false)}},
        ToggleCase{"ThreeQuickTapsAim", Control::Aim, {tapAim(true), tapAim(false), tapAim(true)}},
        ToggleCase{"TapsSecondsApart", Control::Aim, {tapAim(true), wait(1, true), tapAim(false), wait(1, false)}},
        ToggleCase{"ASwitchLowersTheSightsAndTheNextTapAims", Control::Aim,
                   {tapAim(true), {Act::TapSidearm, 0, false}, wait(1, false), tapAim(true)}},
        ToggleCase{"AFullPushRunsAndAWalkingPushWalks", Control::Run,
                   {stick(1, true), wait(1, true), stick(0.5f, false), stick(0, false)}},
        ToggleCase{"ABriefFullPushDoesNotLatchTheRun", Control::Run, {stick(1, true), stick(0.5f, false), wait(1, false)}},
        ToggleCase{"ASecondFullPushRunsAgain", Control::Run,
                   {stick(1, true), stick(0.5f, false), stick(1, true), wait(0.5f, true)}},
        ToggleCase{"RunHeldOverAWalkingStickRunsAndItsReleaseWalks", Control::Run,
                   {stick(0.5f, false), pressRun(true), releaseRun(false), pressRun(true), wait(0.5f, true),
                    releaseRun(false)}},
        ToggleCase{"RunAloneRunsUntilLetGo", Control::Run, {pressRun(true), wait(1, true), releaseRun(false)}},
        ToggleCase{"TheStickEasedUnderAHeldRunKeepsRunning", Control::Run,
                   {pressRun(true), stick(1, true), stick(0.5f, true), stick(0, true), releaseRun(false)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
