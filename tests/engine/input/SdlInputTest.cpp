#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

struct SdlEvents : ::testing::Test {
  World world;
  Input& input = world.addSystem(std::make_unique<Input>(world));
  SdlInput sdl{input};
  void frame() { world.runFrame(1.f / 60); }

  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    sdl.handle(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    sdl.handle(e);
  }
  void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    sdl.handle(e);
  }
};

TEST_F(SdlEvents, TheLeftMouseButtonIsFingerZeroAndMotionWithoutItIsNoTouch) {
  mouse(SDL_MOUSEMOTION, 100, 100);  // hovering: nothing
  frame();
  EXPECT_EQ(input.touchCount(), 0);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  mouse(SDL_MOUSEMOTION, 110, 690);
  frame();
  ASSERT_NE(input.touch(kMouseFinger), nullptr);
  EXPECT_EQ(input.touch(kMouseFinger)->position, glm::vec2(110, 30));  // y up from the bottom
  mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // a touch screen's copy is ignored
  mouse(SDL_MOUSEBUTTONUP, 110, 690);
  frame();
  EXPECT_EQ(input.touch(kMouseFinger)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.touchEvents().size(), 1u);
}

TEST_F(SdlEvents, ScreenFingersGetSmallIdsReusedOnceLifted) {
  finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f);
  frame();
  ASSERT_NE(input.touch(1), nullptr);
  EXPECT_EQ(input.touch(1)->position, glm::vec2(640, 540));
  ASSERT_NE(input.touch(2), nullptr);
  EXPECT_EQ(input.touch(2)->position, glm::vec2(1280, 0));
  finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f);  // never went down: nothing
  frame();
  finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f);
  frame();
  ASSERT_NE(input.touch(1), nullptr);
  EXPECT_EQ(input.touch(1)->position, glm::vec2(0, 720));
  EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(SdlEvents, KeysGoByNameRepeatsAddNothingAndResizesRemap) {
  key(SDL_KEYDOWN, SDLK_w);
  key(SDL_KEYDOWN, SDLK_LSHIFT);
  frame();
  EXPECT_TRUE(input.keyDown("w"));
  EXPECT_TRUE(input.key("LeftShift"));
  key(SDL_KEYDOWN, SDLK_w, true);
  frame();
  EXPECT_FALSE(input.keyDown("w"));
  EXPECT_TRUE(input.key("w"));

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 2560;
  e.window.data2 = 1440;
  EXPECT_TRUE(sdl.handle(e));
  mouse(SDL_MOUSEBUTTONDOWN, 2560, 0);
  frame();
  EXPECT_EQ(input.touch(kMouseFinger)->position, glm::vec2(1280, 720));
}

}  // namespace
