/*
 * Checks the easing curves on their own, then runs tweens on objects of a test world frame by
 * frame. A frame lasts 1/60 s, so durations translate into frame counts: 0.3 s is 18 frames. The
 * tests start a tween, step the frames and compare the property at chosen moments. They also count
 * completion callbacks, which tells a tween that finished from one that was replaced or cancelled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Tweener.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct Tweens : UiWorld {};

TEST(Ease, CurvesRunFromZeroToOneAndTheBackCurvesOvershoot) {
  const Ease all[] = {Ease::Linear, Ease::EaseOutBack, Ease::EaseInBack, Ease::EaseOutQuad, Ease::EaseInQuad,
                      Ease::EaseInOutQuad};
  for (Ease e : all) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 1), 1, 1e-6f) << static_cast<int>(e);
  }
  // Both start at 0, the curves' own starting value, so only a sample outside the normal range can
  // satisfy the checks below.
  float outBackMax = 0, inBackMin = 0;
  for (int i = 0; i <= 100; ++i) {
    outBackMax = std::max(outBackMax, ease(Ease::EaseOutBack, i / 100.f));
    inBackMin = std::min(inBackMin, ease(Ease::EaseInBack, i / 100.f));
  }
  EXPECT_GT(outBackMax, 1.09f);  // about 10 % past the end, the "pop" of a button coming in
  EXPECT_LT(inBackMin, -0.09f);
  // Half way through, the curve has covered 1 - 0.5 * 0.5 = 0.75 of the distance.
  EXPECT_NEAR(ease(Ease::EaseOutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST_F(Tweens, ScaleReachesItsEndValueAtItsEndTimeAfterOvershooting) {
  GameObject& button = world.createObject("Start");
  button.transform().setLocalScale(glm::vec3(0));
  int done = 0;
  tweenScale(button, glm::vec3(1), 0.3f, Ease::EaseOutBack).onComplete([&] { ++done; });
  float peak = 0;
  for (int f = 1; f <= 17; ++f) {  // 17 frames of 1/60 s: not there yet
    frame();
    peak = std::max(peak, button.transform().localScale().x);
  }
  EXPECT_NE(button.transform().localScale().x, 1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_GT(peak, 1.05f);
  frame();  // 0.3 s
  // Compared exactly, without a tolerance: the last step must set the end value itself and not a
  // rounded result of the curve.
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1));
  EXPECT_EQ(done, 1);
  frame();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(world.system<Tweener>()->isTweening(button));
}

TEST_F(Tweens, UnscaledTweensRunWhileTheGameIsPaused) {
  GameObject& menu = world.createObject("Menu");
  GameObject& hud = world.createObject("Hud");
  menu.addComponent<CanvasGroup>().alpha = 0;
  // The last argument makes this tween run on unscaled time; the position tween below has the same
  // length but follows the game's clock.
  tweenAlpha(menu, 1, 0.4f, Ease::Linear, true);
  tweenLocalPosition(hud, {0, 100, 0}, 0.4f);
  world.time().setTimeScale(0);
  for (int f = 0; f < 12; ++f) frame();  // 0.2 s
  // 0.2 s of 0.4 s is half way, while the HUD has not moved at all.
  EXPECT_NEAR(menu.getComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
  for (int f = 0; f < 12; ++f) frame();
  EXPECT_EQ(menu.getComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(hud.transform().localPosition(), glm::vec3(0));
  world.time().setTimeScale(1);
  // The paused tween lost nothing: it needs its full 24 frames from here and then arrives.
  for (int f = 0; f < 24; ++f) frame();
  EXPECT_EQ(hud.transform().localPosition(), glm::vec3(0, 100, 0));
}

TEST_F(Tweens, AlphaWithoutAGroupFadesTheImagesAndLabelsAndDelayReadsTheStartLate) {
  GameObject& o = world.createObject("Popup");
  auto& image = o.addComponent<Image>();
  auto& label = o.addComponent<Label>();
  // With no CanvasGroup on the object, the fade goes to the colours of the image and the label.
  tweenAlpha(o, 0, 0.2f).delay(0.1f);
  for (int f = 0; f < 6; ++f) frame();  // 0.1 s: the delay has passed, nothing moved
  EXPECT_EQ(image.color.a, 1.0f);
  for (int f = 0; f < 6; ++f) frame();
  // Six frames of delay and six of fading: 0.1 s of 0.2 s takes the alpha from 1 to 0.5.
  EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(label.color.a, 0.5f, 1e-4f);
}

TEST_F(Tweens, CancellingOrReplacingStopsATweenWithoutItsCallback) {
  GameObject& o = world.createObject("Row");
  int first = 0, second = 0;
  tweenScale(o, glm::vec3(2), 0.1f).onComplete([&] { ++first; });
  // Same object and same property, so the second tween takes over; the first must not report
  // completion, even though its time passes too.
  tweenScale(o, glm::vec3(3), 0.1f).onComplete([&] { ++second; });  // replaces the first
  for (int f = 0; f < 10; ++f) frame();
  EXPECT_EQ(o.transform().localScale(), glm::vec3(3));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  tweenLocalPosition(o, {5, 0, 0}, 1).onComplete([&] { ++first; });
  frame();
  cancelTweens(o);
  // 70 frames outlast the 1 s tween, so a callback that was still pending would show up. The
  // position stays where cancelling left it and does not jump to the end.
  for (int f = 0; f < 70; ++f) frame();
  EXPECT_EQ(first, 0);
  EXPECT_LT(o.transform().localPosition().x, 1.0f);

  // A tween of an object that goes away ends quietly.
  TweenHandle h = tweenScale(o, glm::vec3(1), 1);
  world.destroy(o);
  frame();
  frame();
  EXPECT_FALSE(h.running());
}

}  // namespace
