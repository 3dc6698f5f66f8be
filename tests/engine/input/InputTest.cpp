#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct Touches : ::testing::Test {
  World world;
  Input& input = world.addSystem(std::make_unique<Input>(world));
  void frame() { world.runFrame(1.f / 60); }
  const Touch& finger(int f) {
    const Touch* t = input.touch(f);
    EXPECT_NE(t, nullptr) << "finger " << f;
    static const Touch none;
    return t ? *t : none;
  }
};

TEST_F(Touches, PhasesDeltasAndTimeStepsFollowTheFinger) {
  input.queueTouch(2, TouchAction::Down, glm::vec2(100, 100));
  frame();
  EXPECT_EQ(finger(2).phase, TouchPhase::Began);
  EXPECT_EQ(finger(2).deltaTime, 0);
  frame();
  EXPECT_EQ(finger(2).phase, TouchPhase::Stationary);
  frame();
  input.queueTouch(2, TouchAction::Move, glm::vec2(110, 95));
  input.queueTouch(2, TouchAction::Move, glm::vec2(112, 90));
  frame();
  EXPECT_EQ(finger(2).phase, TouchPhase::Moved);
  EXPECT_EQ(finger(2).delta, glm::vec2(12, -10));  // y up: moving down is negative
  EXPECT_NEAR(finger(2).deltaTime, 3.f / 60, 1e-5f);  // three frames since it last changed
  input.queueTouch(2, TouchAction::Move, glm::vec2(113, 90));
  frame();
  EXPECT_NEAR(finger(2).deltaTime, 1.f / 60, 1e-5f);
  input.queueTouch(2, TouchAction::Up);
  frame();
  EXPECT_EQ(finger(2).phase, TouchPhase::Ended);
  EXPECT_EQ(finger(2).position, glm::vec2(113, 90));
  EXPECT_EQ(finger(2).startPosition, glm::vec2(100, 100));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Touches, ATapWithinOneFrameKeepsBothChangesInOrder) {
  input.queueTouch(0, TouchAction::Down, glm::vec2(5, 5));
  input.queueTouch(0, TouchAction::Up, glm::vec2(6, 5));
  input.queueTouch(1, TouchAction::Down, glm::vec2(50, 50));
  frame();
  ASSERT_EQ(input.touchEvents().size(), 3u);
  EXPECT_EQ(input.touchEvents()[0].action, TouchAction::Down);
  EXPECT_EQ(input.touchEvents()[1].action, TouchAction::Up);
  EXPECT_EQ(finger(0).phase, TouchPhase::Ended);
  EXPECT_EQ(finger(1).phase, TouchPhase::Began);
  EXPECT_TRUE(input.fingerDown(1));
  EXPECT_FALSE(input.fingerDown(0));
}

TEST_F(Touches, BadEventsAreRefusedWithAMessage) {
  struct Case {
    int finger;
    TouchAction action;
    std::optional<glm::vec2> at;
    const char* message;
  };
  const Case cases[] = {
      {-1, TouchAction::Down, glm::vec2(0), "touch down of finger -1 refused: finger ids are 0 or more"},
      {0, TouchAction::Down, std::nullopt, "touch down of finger 0 refused: it needs a position"},
      {3, TouchAction::Move, glm::vec2(1), "touch move of finger 3 refused: that finger is not down"},
      {3, TouchAction::Up, std::nullopt, "touch up of finger 3 refused: that finger is not down"},
      {0, TouchAction::Down, glm::vec2(NAN, 0), "refused: the position is not a finite number"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    input.queueTouch(c.finger, c.action, c.at);
    EXPECT_TRUE(log.contains(c.message)) << log.text();
  }
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Touches, KeysAreDownUpAndHeldByAnyWritingOfTheirName) {
  input.queueKey("Left Shift", true);
  input.queueKey("Space", true);
  input.queueKey("space", false);
  frame();
  EXPECT_TRUE(input.keyDown("LeftShift"));
  EXPECT_TRUE(input.key("left_shift"));
  EXPECT_TRUE(input.keyDown("Space"));
  EXPECT_TRUE(input.keyUp("Space"));
  EXPECT_FALSE(input.key("Space"));
  frame();
  EXPECT_FALSE(input.keyDown("LeftShift"));
  EXPECT_TRUE(input.key("LeftShift"));
  input.queueKey("LEFT SHIFT", false);
  frame();
  EXPECT_TRUE(input.keyUp("LeftShift"));
  EXPECT_FALSE(input.key("LeftShift"));
}

TEST_F(Touches, MovementKeysMakeAJoystickDirection) {
  struct Case {
    std::vector<const char*> keys;
    glm::vec2 axes;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{}, {0, 0}},          {{"W"}, {0, 1}},         {{"Down"}, {0, -1}}, {{"A", "Up"}, {-d, d}},
      {{"D", "Right"}, {1, 0}}, {{"A", "D"}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) input.queueKey(k, true);
    frame();
    EXPECT_NEAR(input.keyboardAxes().x, c.axes.x, 1e-6f);
    EXPECT_NEAR(input.keyboardAxes().y, c.axes.y, 1e-6f);
    for (const char* k : c.keys) input.queueKey(k, false);
    frame();
  }
}

TEST(ScreenSpace, WindowPointsBecomeCanvasUnitsOfTheReference) {
  struct Case {
    glm::vec2 window;
    float match;
    glm::vec2 canvas;
    glm::vec2 topLeftPoint;  // the window point (10, 10) in canvas units
  };
  const Case cases[] = {
      {{1280, 720}, 1, {1280, 720}, {10, 710}},
      {{2560, 1440}, 1, {1280, 720}, {5, 715}},
      {{2560, 1080}, 1, {2560 / 1.5f, 720}, {10 / 1.5f, 720 - 10 / 1.5f}},
      {{1280, 1024}, 0, {1280, 1024}, {10, 1014}},
  };
  for (const Case& c : cases) {
    ScreenSpace s;
    s.match = c.match;
    s.setWindowSize(c.window);
    EXPECT_NEAR(s.canvasSize().x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(s.canvasSize().y, c.canvas.y, 1e-3f);
    EXPECT_NEAR(s.toCanvas({10, 10}).x, c.topLeftPoint.x, 1e-3f);
    EXPECT_NEAR(s.toCanvas({10, 10}).y, c.topLeftPoint.y, 1e-3f);
  }
  ScreenSpace s;
  s.setWindowSize({0, 0});  // a minimised window keeps the last size
  EXPECT_EQ(s.windowSize, glm::vec2(1280, 720));
}

}  // namespace
