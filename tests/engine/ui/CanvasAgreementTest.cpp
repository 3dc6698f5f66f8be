// The UI is laid out in the input's canvas units and drawn in the renderer's: on every screen
// shape the two must be the same canvas, or widgets are drawn away from where they take touches.
#include <gtest/gtest.h>

#include "engine/input/ScreenSpace.h"
#include "engine/render/Canvas.h"

using engine::CanvasScaler;
using engine::ScreenSpace;

TEST(CanvasAgreement, LayoutAndDrawingShareTheCanvasOnEveryScreenShape) {
  struct Case {
    const char* screen;
    glm::vec2 points;
    float pixelsPerPoint;
  };
  const Case cases[] = {
      {"desktop window", {1280, 720}, 1},
      {"phone held across, three pixels a point", {844, 390}, 3},
      {"tablet", {1024, 768}, 2},
      {"tall window", {600, 900}, 1},
  };
  for (const Case& c : cases) {
    ScreenSpace input;
    input.setWindowSize(c.points);
    const CanvasScaler renderer;
    const glm::vec2 drawn = renderer.canvasSize(c.points * c.pixelsPerPoint);
    EXPECT_NEAR(drawn.x, input.canvasSize().x, 0.01f) << c.screen;
    EXPECT_NEAR(drawn.y, input.canvasSize().y, 0.01f) << c.screen;
  }
}
