/*
 * Feeds touches and keys through the engine's input queue, or calls the button handlers directly,
 * and checks what reaches the player. Touches pass through the stick or `MobleInputController`
 * into the `InputControl` record, which the walker and `SmoothMouseLook` then act on. Queued
 * events take effect in a later frame, so each step queues, runs frames and only then reads. The
 * drag panel test instead follows `UI_Aim`, which drives the look component itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Euler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "player/Ironsights.h"
#include "player/UI_Aim.h"
#include "tests/player/PlayerRig.h"

using namespace player_test;

namespace {

// The player with a HUD: the movement stick bottom-left, a button bottom-right, the rest free.
struct TouchRig : PlayerRig {
  GameObject* canvas = nullptr;
  engine::ui::Joystick* stick = nullptr;
  MobleInputController* touch = nullptr;

  // The base is built with `start` false so that the stored sensitivity, the HUD and the stick are
  // in place before the player's components start.
  explicit TouchRig(float sensitivity = 0.5f) : PlayerRig({0, 0, 0}, true, false) {
    store.setFloat("Sensitivity", sensitivity);
    canvas = &world.createObject("HUD");
    canvas->addComponent<engine::ui::Canvas>();
    GameObject& pad = widget("Stick", {-440, -160}, {200, 200});
    pad.addComponent<engine::ui::Image>();
    stick = &pad.addComponent<engine::ui::Joystick>();
    stick->keyboard = false;
    widget("Fire", {500, -220}, {150, 150}).addComponent<engine::ui::Image>();
    touch = body->getComponent<MobleInputController>();
    touch->walker = stick;
    frames(2);
  }
  GameObject& widget(const std::string& name, glm::vec2 center, glm::vec2 size) {
    GameObject& o = world.createObject(name, canvas);
    auto& rt = o.addComponent<engine::ui::RectTransform>();
    rt.sizeDelta = size;
    rt.setAnchoredPosition(center);
    return o;
  }
  // Touch points are canvas units from the bottom-left corner, while widgets are placed from the
  // centre.
  void down(glm::vec2 p, int finger) { input->queueTouch(finger, engine::TouchAction::Down, p); }
  void move(glm::vec2 p, int finger) { input->queueTouch(finger, engine::TouchAction::Move, p); }
  void up(int finger) { input->queueTouch(finger, engine::TouchAction::Up); }
};

// The canvas centre is (640, 360), so the pad at (−440, −160) lands on (200, 200).
constexpr glm::vec2 kStick{200, 200};  // the stick's centre on the canvas
constexpr glm::vec2 kFree{900, 450};   // nothing of the HUD here

TEST(TouchControlsTest, TheStickGivesTwiceItsAxesAndAFullPushSprints) {
  TouchRig rig;
  rig.down(kStick, 1);
  rig.frames(1);
  // The pad is 200 wide, so 100 units is a full push: axis 1, doubled to 2.
  rig.move(kStick + glm::vec2(0, 100), 1);
  rig.frames(2);
  EXPECT_FLOAT_EQ(rig.controls->moveY, 2);
  EXPECT_TRUE(rig.controls->sprintHold);
  rig.seconds(2);
  EXPECT_TRUE(rig.walker->canRun);
  EXPECT_NEAR(rig.horizontalSpeed(), 9, 0.2f);

  // 85 of 100 units gives 0.85 × 2 = 1.7, which is short of a sprint.
  rig.move(kStick + glm::vec2(0, 85), 1);
  rig.frames(2);
  EXPECT_NEAR(rig.controls->moveY, 1.7f, 1e-4);
  EXPECT_FALSE(rig.controls->sprintHold);
  rig.move(kStick + glm::vec2(-50, 0), 1);
  rig.frames(2);
  EXPECT_NEAR(rig.controls->moveX, -1, 1e-4);
  EXPECT_FLOAT_EQ(rig.controls->moveY, 0);
  // The thumb on the stick never turns the view.
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
  rig.up(1);
  rig.frames(2);
  EXPECT_FLOAT_EQ(rig.controls->moveX, 0);
}

struct DragCase {
  const char* name;
  float perFrame;
  float lookX;
};

class Drag : public ::testing::TestWithParam<DragCase> {};

// At the rig's default sensitivity of 0.5, one unit per frame gives a look value of 0.04, so −10
// units gives −0.4. The 0.05 drag would give 0.002, well above the tolerance, so its expected zero
// does prove the dead band.
TEST_P(Drag, AFreeFingerTurnsTheViewPastTheDeadBand) {
  const DragCase& c = GetParam();
  TouchRig rig;
  glm::vec2 at = kFree;
  rig.down(at, 2);
  rig.frames(1);
  for (int i = 0; i < 5; ++i) {
    at.x += c.perFrame;
    rig.move(at, 2);
    rig.frames(1);
    EXPECT_NEAR(rig.controls->lookX, c.lookX, 1e-5);
    EXPECT_FLOAT_EQ(rig.controls->lookY, 0);
  }
  rig.frames(1);  // resting: no drift
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
  rig.up(2);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, Drag,
                         ::testing::Values(DragCase{"TinyDragIsIgnored", 0.05f, 0}, DragCase{"OneUnitTurns", 1, 0.04f},
                                           DragCase{"LeftwardTurnsLeft", -10, -0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchControlsTest, ATouchThatReportsLessOftenTurnsAsFarPerFrame) {
  TouchRig rig;
  glm::vec2 at = kFree;
  rig.down(at, 2);
  rig.frames(1);
  for (int i = 0; i < 3; ++i) {
    rig.frames(1);  // no news from this finger in between
    EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
    at.y += 2;
    rig.move(at, 2);
    // The movement is divided by the frames since the finger's last report; without that, a slow
    // touch screen would turn the view in jumps of double size.
    rig.frames(1);  // two units over two frames is one unit per frame
    EXPECT_NEAR(rig.controls->lookY, 0.04f, 1e-5);
  }
}

TEST(TouchControlsTest, FingersOnTheHudDoNotLookAndTheLastFreeFingerSteers) {
  TouchRig rig;
  // Widget position plus canvas centre: (1140, 140), the middle of the fire button.
  rig.down({500 + 640, -220 + 360}, 1);  // on the fire button
  rig.down(kFree, 2);
  rig.frames(1);
  rig.move(glm::vec2(500 + 640, -220 + 360) + glm::vec2(30, 0), 1);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
  rig.move(glm::vec2(500 + 640, -220 + 360) + glm::vec2(60, 0), 1);
  // −5 units over two frames is −2.5 per frame, times 0.04 gives −0.1.
  rig.move(kFree + glm::vec2(0, -5), 2);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
  EXPECT_NEAR(rig.controls->lookY, -0.1f, 1e-5);  // five units over the two frames since it landed
  // A finger that began on the HUD and slid off it still belongs to the HUD.
  rig.up(2);
  rig.frames(1);
  // This point is clear of both widgets, so only where the finger began can keep it from looking.
  rig.move({700, 500}, 1);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.controls->lookX, 0);
}

TEST(TouchControlsTest, TheStoredSensitivityIsClampedByTheTouchLayerAndRescaledByTheLook) {
  // The touch layer limits the stored value to 0.2 to 1. The look values fit 0.5 + 2.5 × stored,
  // taken before that limit: 3 gives 8, where the limited 1 would give 3.
  for (auto [stored, touchValue, lookValue] : {std::tuple{0.f, 0.2f, 0.5f}, std::tuple{0.5f, 0.5f, 1.75f},
                                               std::tuple{3.f, 1.f, 8.f}}) {
    TouchRig rig(stored);
    EXPECT_FLOAT_EQ(rig.touch->sensitivity, touchValue) << stored;
    rig.look->updateSensitivity();
    EXPECT_FLOAT_EQ(rig.look->sensitivity, lookValue) << stored;
  }
}

TEST(TouchControlsTest, ReleasingTheRunButtonEasesTheWalkToAStop) {
  TouchRig rig;
  rig.touch->walker.reset();  // a scene without the stick: the buttons drive alone
  rig.touch->runBtnPressed();
  EXPECT_TRUE(rig.controls->sprintHold);
  EXPECT_FLOAT_EQ(rig.controls->moveY, 1);
  rig.seconds(1);
  rig.touch->runBtnUnPressed();
  EXPECT_FALSE(rig.controls->sprintHold);
  rig.seconds(0.1);
  // The run button's release lowers the axis over about 0.2 s, so half is left after 0.1 s. The
  // walk button below drops it to zero at once.
  EXPECT_NEAR(rig.controls->moveY, 0.5f, 0.1f);
  rig.seconds(0.1);
  EXPECT_FLOAT_EQ(rig.controls->moveY, 0);
  rig.touch->walkBtnPreseed();
  EXPECT_FLOAT_EQ(rig.controls->moveY, 1);
  rig.touch->walkBtnUnPressed();
  EXPECT_FLOAT_EQ(rig.controls->moveY, 0);
}

TEST(TouchControlsTest, ZoomAndGrenadeControls) {
  TouchRig rig;
  rig.touch->zoomBtnOnClick();
  EXPECT_TRUE(rig.controls->zoomHold);
  rig.body->getComponent<Ironsights>()->reloading = true;
  rig.touch->zoomBtnOnClick();
  EXPECT_TRUE(rig.controls->zoomHold);  // refused during a reload
  rig.touch->selectGrenade();
  EXPECT_TRUE(rig.controls->grenadeHold);
  rig.touch->deselectGrenade();
  EXPECT_FALSE(rig.controls->grenadeHold);
  rig.touch->selectNextGrenade();
  EXPECT_TRUE(rig.controls->selectGrenPress);
  // Nothing releases this control: the press clears itself within these 7 frames, unlike the
  // grenade hold above, which lasts until it is deselected.
  rig.seconds(0.12);
  EXPECT_FALSE(rig.controls->selectGrenPress);
}

TEST(TouchControlsTest, KeysWriteTheRecordOnlyWhenTheyChange) {
  TouchRig rig;
  rig.input->queueKey("Space", true);
  rig.frames(1);
  EXPECT_TRUE(rig.controls->jumpPress);
  // Set behind the keyboard's back. Writing every key's state each frame would clear it, although
  // no crouch key has changed.
  rig.controls->crouchHold = true;  // the HUD's crouch button
  rig.frames(2);
  EXPECT_TRUE(rig.controls->crouchHold);
  rig.input->queueKey("Space", false);
  rig.input->queueKey("z", true);
  rig.frames(1);
  EXPECT_FALSE(rig.controls->jumpPress);
  EXPECT_TRUE(rig.controls->zoomHold);
}

TEST(TouchControlsTest, TheLookAccumulatesClampsAndFoldsRecoilAtTheLimit) {
  TouchRig rig;
  // Both fields are set so that each frame of look value 1 adds exactly 4 degrees: ten frames make
  // 40.
  rig.look->sensitivityAmt = rig.look->sensitivity = 4;
  rig.controls->lookX = 1;
  rig.frames(10);
  rig.controls->lookX = 0;
  EXPECT_NEAR(rig.look->rotationX, 40, 1e-3);
  // `rotationX` is the target; the pivot's actual rotation gets these frames to catch up with it.
  rig.frames(30);
  EXPECT_NEAR(engine::quatToEuler(rig.root->findChild("CameraPivot")->transform().rotation()).y, 40, 0.5f);
  // The body walks where the view faces.
  EXPECT_NEAR(engine::quatToEuler(rig.walker->bodyFrame()).y, 40, 0.5f);

  rig.look->recoilY = 5;
  // 10 × 4 asks for 40 degrees a frame, so five frames run well into the upper limit of 85.
  rig.controls->lookY = 10;
  rig.frames(5);
  EXPECT_FLOAT_EQ(rig.look->recoilY, 0);  // folded into the aim at the top
  EXPECT_FLOAT_EQ(rig.look->rotationY, 85);
  rig.controls->lookY = 0;
  rig.look->invertVerticalLook = true;
  // Inverted, the same upward input subtracts 1 × 4 from 85, leaving 81.
  rig.controls->lookY = 1;
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.look->rotationY, 81);
}

TEST(TouchControlsTest, TheDragPanelLooksOnlyWhileADragThatBeganOnItMoves) {
  TouchRig rig;
  // Covers the right half of the canvas, x from 640 to 1280. Its image is fully transparent yet
  // still catches the touch.
  GameObject& panel = rig.widget("AimPanel", {320, 0}, {640, 720});
  panel.addComponent<engine::ui::Image>().color = {1, 1, 1, 0};
  auto& aim = panel.addComponent<UI_Aim>();
  aim.PlayerAim = rig.look;
  rig.look->OnUI = true;
  rig.look->canMouseLook = false;
  rig.frames(1);
  EXPECT_FALSE(rig.look->canMouseLook);
  rig.down({960, 360}, 3);
  rig.frames(1);
  EXPECT_TRUE(rig.look->canMouseLook);
  rig.move({990, 340}, 3);
  rig.frames(1);
  // The pointer values are a tenth of the drag: (30, −20) units become (3, −2).
  EXPECT_FLOAT_EQ(rig.look->pointerX, 3);
  EXPECT_FLOAT_EQ(rig.look->pointerY, -2);
  const float turned = rig.look->rotationX;
  EXPECT_GT(turned, 0);
  // A resting finger sends no event, so the last movement must not be applied again.
  rig.frames(3);  // the finger rests
  EXPECT_FLOAT_EQ(rig.look->pointerX, 0);
  EXPECT_FLOAT_EQ(rig.look->rotationX, turned);
  rig.up(3);
  rig.frames(1);
  EXPECT_FALSE(rig.look->canMouseLook);
}

}  // namespace
