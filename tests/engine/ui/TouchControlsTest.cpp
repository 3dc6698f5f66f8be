/*
 * Drives an on-screen joystick and a look pad with simulated fingers and keys. Touches and keys
 * are queued and take effect at the next frame(), after which the tests read axes, handle
 * position, movement and press counts. The fixture sets up one stick whose listeners count presses
 * and releases. Touches carry a finger number, and the tests rely on each finger keeping its own
 * state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct TouchControls : UiWorld {
  Joystick* stick = nullptr;
  RectTransform* handle = nullptr;
  int presses = 0, releases = 0;

  void SetUp() override {
    GameObject& root = canvas();
    // A 200-unit stick bottom-left, centred at (200, 200): radius 100.
    GameObject& o = image(root, "Stick", {0, 0}, {200, 200});
    auto* rt = o.getComponent<RectTransform>();
    // Anchored to the canvas corner, the position is the stick's centre in canvas units, so the
    // touch points below can be read as offsets from (200, 200).
    rt->anchorMin = rt->anchorMax = glm::vec2(0);
    rt->setAnchoredPosition({200, 200});
    stick = &o.addComponent<Joystick>();
    handle = image(o, "Handle", {0, 0}, {80, 80}).getComponent<RectTransform>();
    // The stick moves whatever handle it is given; setting it here lets the tests compare the
    // drawn knob with the axes.
    stick->handle.reset(handle);
    stick->onPress.addListener([this] { ++presses; });
    stick->onRelease.addListener([this] { ++releases; });
  }
};

TEST_F(TouchControls, JoystickAxesFollowTheDragWithinTheRadiusAndReturnOnRelease) {
  struct Case {
    glm::vec2 to;
    glm::vec2 axes;
    glm::vec2 handle;
  };
  // Axes are the offset from the centre divided by the radius of 100. The point (260, 280) is 60
  // across and 80 up, a distance of exactly 100, so it lies on the rim and is not shortened.
  const Case cases[] = {
      {{260, 200}, {0.6f, 0}, {60, 0}},
      {{200, 120}, {0, -0.8f}, {0, -80}},
      {{260, 280}, {0.6f, 0.8f}, {60, 80}},
      {{500, 200}, {1, 0}, {100, 0}},        // beyond the rim: held at the rim
      {{100 - 200, 200}, {-1, 0}, {-100, 0}},  // off the screen still counts
  };
  down({210, 200});
  frame();
  EXPECT_EQ(presses, 1);
  // Landing 10 units right of the centre already gives 0.1: the axes count from the centre of the
  // stick, not from where the finger came down.
  EXPECT_NEAR(stick->horizontal, 0.1f, 1e-5f);
  for (const Case& c : cases) {
    move(c.to);
    frame();
    EXPECT_NEAR(stick->horizontal, c.axes.x, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(stick->vertical, c.axes.y, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(handle->anchoredPosition().x, c.handle.x, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition().y, c.handle.y, 1e-3f);
  }
  up();
  frame();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(stick->horizontal, 0);
  EXPECT_EQ(stick->vertical, 0);
  EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0));
}

TEST_F(TouchControls, MovementKeysDriveTheStickWhileNoFingerHoldsIt) {
  input->queueKey("W", true);
  input->queueKey("D", true);
  frame();
  // Two keys together give a direction of length 1, so each axis is 1 / sqrt(2) = 0.7071 and
  // diagonals are no faster than straight lines.
  EXPECT_NEAR(stick->horizontal, 0.7071f, 1e-3f);
  EXPECT_NEAR(stick->vertical, 0.7071f, 1e-3f);
  down({200, 150});  // the finger wins over the keys
  frame();
  EXPECT_NEAR(stick->horizontal, 0, 1e-5f);
  EXPECT_NEAR(stick->vertical, -0.5f, 1e-5f);
  up();
  // The keys are let go in the same frame as the finger; if they were still down, they would take
  // the stick over again.
  input->queueKey("W", false);
  input->queueKey("D", false);
  frame();
  EXPECT_EQ(stick->horizontal, 0);
  EXPECT_EQ(stick->vertical, 0);
}

TEST_F(TouchControls, TheMovementKeysPushTheStickPartWayAndAllTheWayWithShift) {
  // Without Shift the keys now push half way, and the handle shows it: 0.5 * 100 = 50 units.
  stick->keyboardPush = 0.5f;
  input->queueKey("W", true);
  frame();
  EXPECT_NEAR(stick->vertical, 0.5f, 1e-5f);
  EXPECT_NEAR(handle->anchoredPosition().y, 50, 1e-3f);
  input->queueKey("Left Shift", true);
  frame();
  EXPECT_NEAR(stick->vertical, 1, 1e-5f);
  input->queueKey("Left Shift", false);
  input->queueKey("Right Shift", true);
  input->queueKey("A", true);
  frame();
  EXPECT_NEAR(stick->horizontal, -0.7071f, 1e-3f);
  EXPECT_NEAR(stick->vertical, 0.7071f, 1e-3f);
  input->queueKey("Right Shift", false);
  frame();
  // The push scales the whole direction: 0.5 * 0.7071 = 0.3536 on each axis with W and A held.
  EXPECT_NEAR(stick->vertical, 0.3536f, 1e-3f);
}

TEST_F(TouchControls, PointerOverUIIsKeptPerFinger) {
  // Finger 1 holds the stick, finger 2 looks around on the free right half.
  down({200, 200}, 1);
  down({1000, 400}, 2);
  frame();
  EXPECT_TRUE(input->isPointerOverUI(1));
  EXPECT_TRUE(input->touchBeganOverUI(1));
  EXPECT_FALSE(input->isPointerOverUI(2));
  EXPECT_FALSE(ui->isPointerOverUI(2));

  // Dragging the look finger over the stick: over the UI now, but it did not start there.
  move({230, 200}, 2);
  frame();
  EXPECT_TRUE(input->isPointerOverUI(2));
  EXPECT_FALSE(input->touchBeganOverUI(2));
  EXPECT_EQ(presses, 1);  // the stick keeps the finger that pressed it

  // A widget hidden under a resting finger is no longer under it.
  stick->gameObject().setActive(false);
  frame();
  EXPECT_FALSE(input->isPointerOverUI(1));
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(input->isPointerOverUI(7));  // no such finger
}

TEST_F(TouchControls, DragPanelReportsEachFramesMovementOfItsFirstFinger) {
  // The pad is centred 320 right of the middle and 640 wide, so it covers the right half of the
  // canvas, x 640 to 1280.
  GameObject& pad = widget(*stick->gameObject().parent(), "Look", {320, 0}, {640, 720});
  auto& panel = pad.addComponent<TouchPad>();
  int pressed = 0, released = 0;
  panel.onPress.addListener([&] { ++pressed; });
  panel.onRelease.addListener([&] { ++released; });

  down({900, 300}, 3);
  frame();
  EXPECT_TRUE(panel.isDragging());
  EXPECT_TRUE(input->isPointerOverUI(3));  // an invisible pad is still a HUD element
  move({910, 295}, 3);
  frame();
  EXPECT_EQ(panel.delta(), glm::vec2(10, -5));
  // A frame in which the finger rests has no movement, but lastDelta() keeps the last one that was
  // not zero.
  frame();
  EXPECT_EQ(panel.delta(), glm::vec2(0));
  EXPECT_EQ(panel.lastDelta(), glm::vec2(10, -5));
  down({1100, 300}, 4);
  // The second finger lands and moves within one frame, and its 5 units still count. delta()
  // without a number stays with finger 3, which did not move.
  move({1105, 300}, 4);
  frame();
  EXPECT_EQ(panel.fingerCount(), 2);
  EXPECT_EQ(panel.delta(4), glm::vec2(5, 0));
  EXPECT_EQ(panel.delta(), glm::vec2(0));
  up(3);
  up(4);
  frame();
  EXPECT_FALSE(panel.isDragging());
  // Press and release are reported for the pad as a whole, once each, although two fingers came
  // and went.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
}

}  // namespace
