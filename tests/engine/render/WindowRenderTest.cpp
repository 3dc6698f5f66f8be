// The renderer in an offscreen window: the test scene is drawn whole and with parts left out,
// saved to PNG, and its regions compared.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "TestScene.h"
#include "engine/core/Log.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "engine/render/Window.h"

namespace engine::test {
namespace {

// Draws frames into one hidden window, reads them back and judges them by mean colours at chosen
// points. World points are turned into pixels by the camera that drew them; canvas positions serve
// as pixels directly, since at 1280 x 720 one canvas unit is one pixel and y runs up in both.
// Window, renderer and scene are shared by the whole suite, so changes leak between tests unless
// undone: SetUp resets the quality, and the tests themselves restore the environment and window
// size.
constexpr int kWidth = 1280, kHeight = 720;

// Mean colour of a square of pixels around a point (y up).
glm::vec3 mean(const Image& img, glm::vec2 at, int half = 4) {
  glm::vec3 sum(0.0f);
  int n = 0;
  // The square has 2 * half + 1 pixels a side, so the default 4 averages 81 of them.
  for (int y = int(at.y) - half; y <= int(at.y) + half; ++y) {
    for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) {
      // Near an edge the mean covers just the pixels inside the image. With none inside, the sum
      // stays black and the division by zero is avoided.
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      sum += glm::vec3(img.color(x, y));
      ++n;
    }
  }
  return n > 0 ? sum / float(n) : sum;
}

// Compares the two means, not pixel with pixel, so fine noise inside the square mostly cancels
// out.
float difference(const Image& a, const Image& b, glm::vec2 at, int half = 4) {
  return glm::length(mean(a, at, half) - mean(b, at, half));
}

float luminance(const glm::vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class WindowRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.hidden = true;
    s.vsync = false;
    // Lets the suite run on a machine without a screen; the last test shows that such a driver is
    // otherwise refused.
    s.allowOffscreen = true;
    WindowError error;
    window_ = Window::open(s, error).release();
    // A fatal failure here returns at once and leaves scene_ null, which SetUp checks before a
    // test body may run.
    ASSERT_NE(window_, nullptr) << error.message;
    renderer_ = Renderer::create(*window_).release();
    ASSERT_NE(renderer_, nullptr);
    scene_ = new TestScene(*renderer_);
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the scene holds a reference to the renderer, and the renderer was
    // created on the window.
    delete scene_;
    delete renderer_;
    delete window_;
    scene_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(scene_, nullptr);
    // Undoes the quality set by an earlier test, so those tests need not restore it.
    renderer_->setQuality(QualitySettings::forLevel(2));
  }

  static Image render(const SceneParts& parts = {}) {
    scene_->draw(parts);
    // Read before swap(), because the back buffer's content can't be relied on once it has been
    // presented.
    Image image = window_->readPixels();
    window_->swap();
    return image;
  }
  // Holds for the scene's own camera and a window of kWidth x kHeight; the depth is dropped.
  static glm::vec2 pixelOf(const glm::vec3& world) {
    return glm::vec2(scene_->camera.worldToScreenPoint(world, glm::vec2(kWidth, kHeight)));
  }

  static Window* window_;
  static Renderer* renderer_;
  static TestScene* scene_;
};

Window* WindowRenderTest::window_ = nullptr;
Renderer* WindowRenderTest::renderer_ = nullptr;
TestScene* WindowRenderTest::scene_ = nullptr;

TEST_F(WindowRenderTest, TheTestSceneShowsSkyFiguresEffectsAndCanvas) {
  const Image full = render();
  ASSERT_EQ(full.width, kWidth);
  ASSERT_EQ(full.height, kHeight);
  ASSERT_TRUE(savePng(full, std::string(FIELDFIRE_BINARY_DIR) + "/render-test-scene.png"));
  // Taken before the bare frame is drawn, as the counts checked below belong to the full one.
  const FrameStats stats = renderer_->stats();
  const Image bare = render({false, false, false});

  // Not blank: the picture has real contrast.
  float lo = 1.0f, hi = 0.0f;
  for (int y = 0; y < kHeight; y += 8) {
    for (int x = 0; x < kWidth; x += 8) {
      const float l = luminance(glm::vec3(full.color(x, y)));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  }
  EXPECT_GT(hi - lo, 0.5f);

  // The sky at the top, between the environment's horizon and zenith colours.
  const Environment& env = scene_->environment;
  const glm::vec3 sky = mean(full, {kWidth * 0.6f, kHeight - 6.0f});
  for (int c = 0; c < 3; ++c) {
    // The lower and higher bound are picked per channel, since either sky colour may be the larger
    // in red, green or blue.
    EXPECT_GE(sky[c], std::min(env.skyTop[c], env.skyHorizon[c]) - 0.03f) << c;
    EXPECT_LE(sky[c], std::max(env.skyTop[c], env.skyHorizon[c]) + 0.03f) << c;
  }
  EXPECT_GT(sky.b, sky.r);

  // Figures and fire show where they stand; the open ground is untouched.
  EXPECT_GT(difference(full, bare, pixelOf(scene_->enemyPosition + glm::vec3(0, 1.25f, 0))), 0.15f);
  EXPECT_GT(difference(full, bare, pixelOf(scene_->enemyPosition + glm::vec3(0, 0.5f, 0)), 2), 0.15f);
  const glm::vec2 fire = pixelOf(scene_->firePosition + glm::vec3(0, 0.25f, 0));
  // Compares brightness, not mere difference: fire has to add light, so a dark blot in its place
  // would fail.
  EXPECT_GT(luminance(mean(full, fire, 3)), luminance(mean(bare, fire, 3)) + 0.1f);
  EXPECT_LT(difference(full, bare, pixelOf({-2.0f, 0.0f, 1.0f})), 0.01f);

  // The panel has its colour; its title has white text pixels, its empty corner has none.
  const Rect& panel = scene_->panel;
  // This is (420, 530), inside the panel and to the right of its text. The panel is opaque, so the
  // world behind it does not tint the sample.
  const glm::vec3 corner = mean(full, panel.position + panel.size - glm::vec2(40.0f, 150.0f), 3);
  EXPECT_LT(glm::length(corner - glm::vec3(scene_->panelColor)), 0.02f);
  const auto whitePixels = [&](const Rect& r) {
    int n = 0;
    for (int y = int(r.position.y); y < int(r.position.y + r.size.y); ++y) {
      for (int x = int(r.position.x); x < int(r.position.x + r.size.x); ++x) {
        // All three channels must exceed 0.9. The grey body text has red 0.85 and so isn't
        // counted, which leaves the white title.
        n += glm::all(glm::greaterThan(glm::vec3(full.color(x, y)), glm::vec3(0.9f))) ? 1 : 0;
      }
    }
    return n;
  };
  // Must use the title style from TestScene::draw(), or the area searched would not fit the drawn
  // text.
  const glm::vec2 titleSize = renderer_->measureText(scene_->title, {40.0f, glm::vec4(1), TextAlign::Left, true});
  EXPECT_GT(titleSize.x, 150.0f);
  EXPECT_GT(whitePixels({scene_->titleBox.position, {titleSize.x, scene_->titleBox.size.y}}), 800);
  EXPECT_EQ(whitePixels({panel.position + glm::vec2(panel.size.x - 60.0f, 10.0f), {50.0f, 40.0f}}), 0);

  // The health bar is filled to 72 %: green before that, the dark track after it.
  EXPECT_GT(mean(full, {44.0f + 252.0f * 0.5f, 264.0f}, 2).g, 0.7f);
  EXPECT_LT(mean(full, {44.0f + 252.0f * 0.9f, 264.0f}, 2).g, 0.45f);

  // Level geometry, crates and soldiers batch into a few dozen draw calls.
  EXPECT_LT(stats.drawCalls, 40);
  EXPECT_GT(stats.instances, 90);
  EXPECT_GT(stats.effectQuads, 20);
}

TEST_F(WindowRenderTest, SunAndShadowsLightTheScene) {
  const Image lit = render({false, false, false});
  const Environment saved = scene_->environment;
  scene_->environment.sunColor = glm::vec3(0.0f);
  const Image unlit = render({false, false, false});
  // Put back before the next frame, so that the unshadowed one differs from the lit one by shadows
  // alone, and for the tests that follow.
  scene_->environment = saved;
  QualitySettings noShadows = QualitySettings::forLevel(2);
  noShadows.shadows = false;
  renderer_->setQuality(noShadows);
  const Image unshadowed = render({false, false, false});

  const glm::vec2 ground = pixelOf({-1.0f, 0.0f, 2.0f});
  EXPECT_GT(luminance(mean(lit, ground)), luminance(mean(unlit, ground)) + 0.2f);
  int darker = 0, brighter = 0;
  for (int y = 0; y < kHeight; y += 2) {
    for (int x = 0; x < kWidth; x += 2) {
      // Positive where turning shadows off makes the pixel brighter, that is, where a shadow fell.
      const float d = luminance(glm::vec3(unshadowed.color(x, y))) - luminance(glm::vec3(lit.color(x, y)));
      darker += d > 0.1f ? 1 : 0;
      // The 0.02 margin keeps small rounding differences from counting as brightening.
      brighter += d < -0.02f ? 1 : 0;
    }
  }
  // Every second pixel both ways samples a quarter of the view, 230400 points; one per cent of
  // those is 2304.
  EXPECT_GT(darker, kWidth * kHeight / 4 / 100);  // shadows cover over 1 % of the view
  EXPECT_EQ(brighter, 0);                         // and never brighten anything
}

TEST_F(WindowRenderTest, LowQualityDrawsTheSameSceneAtAScaledResolution) {
  const Image high = render();
  // Saved now, because the next frame replaces the stats.
  const int highCalls = renderer_->stats().drawCalls;
  renderer_->setQuality(QualitySettings::forLevel(0));
  const Image low = render();
  EXPECT_LT(renderer_->stats().drawCalls, highCalls);  // no shadow pass
  // The world may be drawn smaller, but the picture read back still has the window's size.
  EXPECT_EQ(low.width, kWidth);
  // Same picture, softer: colours agree on average, the canvas stays sharp and identical.
  glm::vec3 total(0.0f);
  for (int y = 0; y < kHeight; y += 16) {
    for (int x = 0; x < kWidth; x += 16) total += glm::abs(glm::vec3(high.color(x, y) - low.color(x, y)));
  }
  // 80 x 45 = 3600 samples. Absolute differences are summed, so brighter and darker spots can't
  // cancel out.
  EXPECT_LT(luminance(total / float((kWidth / 16) * (kHeight / 16))), 0.06f);
  EXPECT_LT(difference(high, low, scene_->titleBox.center(), 20), 0.01f);
}

TEST_F(WindowRenderTest, WeaponGlassAndTintLayerOverTheWorld) {
  Renderer& r = *renderer_;
  const MeshId box = r.createMesh(makeBox());
  Material wallLook;
  wallLook.color = glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
  Material gunLook;
  gunLook.color = glm::vec4(0.1f, 0.2f, 0.9f, 1.0f);
  // Unlit, so the gun's pixels can be compared with its exact colour; the fog is turned off below
  // for the same reason.
  gunLook.lit = false;
  Material glassLook;
  glassLook.color = glm::vec4(0.0f, 1.0f, 0.0f, 0.5f);
  glassLook.blend = BlendMode::Alpha;
  glassLook.lit = false;
  const MaterialId wall = r.createMaterial(wallLook), gun = r.createMaterial(gunLook),
                   glass = r.createMaterial(glassLook);
  Camera eye;
  eye.position = {0.0f, 1.6f, 0.0f};
  // Same place and direction, narrower view: a point off the centre lands further out than through
  // the world camera, so gun pixels must be projected with weaponEye.
  Camera weaponEye = eye;
  weaponEye.fieldOfView = 40.0f;
  Environment env = Environment::classic();
  env.fogMode = FogMode::None;
  const glm::vec2 screen(kWidth, kHeight);

  const auto frame = [&](bool withWeapon, const glm::vec4& tint) {
    r.beginFrame(eye, env);
    r.setWeaponCamera(weaponEye);
    // The wall's near face is at z 0.5 and its far face at 0.7. It fills the view, giving the
    // glass and the tint an even background.
    r.drawMesh(box, wall, glm::translate(glm::mat4(1.0f), {0.0f, 1.6f, 0.6f}) *
                              glm::scale(glm::mat4(1.0f), {4.0f, 4.0f, 0.2f}));
    r.drawMesh(box, glass, glm::translate(glm::mat4(1.0f), {-0.12f, 1.6f, 0.4f}) *
                               glm::scale(glm::mat4(1.0f), {0.1f, 0.1f, 0.05f}));
    // The gun reaches through the wall; the weapon pass must still show all of it.
    if (withWeapon) {
      // The gun spans z 0.4 to 1.0. Tested against the world's depth, all of it past 0.5 would
      // vanish behind the wall.
      DrawOptions o;
      o.weapon = true;
      r.drawMesh(box, gun, glm::translate(glm::mat4(1.0f), {0.1f, 1.5f, 0.7f}) *
                               glm::scale(glm::mat4(1.0f), {0.05f, 0.05f, 0.6f}), o);
    }
    if (tint.a > 0.0f) r.drawScreenTint(tint);
    r.drawRect({{0, 0}, {100, 100}}, {glm::vec4(1.0f)});
    r.endFrame();
    Image img = window_->readPixels();
    window_->swap();
    return img;
  };
  const Image plain = frame(false, glm::vec4(0.0f));
  const Image armed = frame(true, glm::vec4(0.0f));
  const Image tinted = frame(true, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));

  // The gun seen through the weapon camera's narrower view, unlit blue, in front of the wall.
  const glm::vec2 gunPixel(weaponEye.worldToScreenPoint({0.1f, 1.5f, 0.4f}, screen));
  EXPECT_LT(glm::length(mean(armed, gunPixel, 1) - glm::vec3(0.1f, 0.2f, 0.9f)), 0.02f);
  EXPECT_GT(difference(armed, plain, gunPixel, 1), 0.3f);
  // A point on the gun's top face at z 0.9, beyond the wall's far side. The face is seen at a
  // shallow angle, so just one pixel is read.
  const glm::vec2 behindWall(weaponEye.worldToScreenPoint({0.09f, 1.524f, 0.9f}, screen));
  EXPECT_LT(glm::length(mean(armed, behindWall, 0) - glm::vec3(0.1f, 0.2f, 0.9f)), 0.02f);
  // Glass blends half its green over the wall behind it.
  const glm::vec2 glassPixel(eye.worldToScreenPoint({-0.12f, 1.6f, 0.375f}, screen));
  // The wall's colour is taken from the same frame, 200 pixels to the side of the glass, so its
  // lighting need not be predicted.
  const glm::vec3 wallColor = mean(plain, glassPixel + glm::vec2(200.0f, 0.0f), 1);
  const glm::vec3 expected = glm::mix(wallColor, glm::vec3(0, 1, 0), 0.5f);
  EXPECT_LT(glm::length(mean(plain, glassPixel, 1) - expected), 0.03f);
  // The tint covers the 3D view but not the canvas drawn after it.
  const glm::vec3 tintedWall = mean(tinted, {kWidth * 0.5f, kHeight * 0.75f}, 2);
  const glm::vec3 wall3d = mean(armed, {kWidth * 0.5f, kHeight * 0.75f}, 2);
  EXPECT_LT(glm::length(tintedWall - glm::mix(wall3d, glm::vec3(1, 0, 0), 0.5f)), 0.02f);
  // (50, 50) lies in the white rect submitted after the tint; a tint over the canvas would pull
  // green and blue down to about half.
  EXPECT_TRUE(glm::all(glm::greaterThan(mean(tinted, {50, 50}, 2), glm::vec3(0.99f))));
  r.destroyMesh(box);
}

TEST_F(WindowRenderTest, BadHandlesMissingFontsAndStrayCallsAreReportedNotFatal) {
  LogCapture log;
  const MeshId doomed = renderer_->createMesh(makeBox());
  const MaterialId material = renderer_->createMaterial({});
  // Gives a handle that was valid once. It is tried below beside MeshId{}, which never was.
  renderer_->destroyMesh(doomed);
  EXPECT_FALSE(renderer_->createMesh(MeshData{}).isValid());
  renderer_->drawMesh(doomed, material, glm::mat4(1.0f));  // outside a frame
  renderer_->beginFrame(scene_->camera, scene_->environment);
  renderer_->drawMesh(doomed, material, glm::mat4(1.0f));
  renderer_->drawMesh(MeshId{}, material, glm::mat4(1.0f));
  renderer_->endFrame();
  window_->swap();
  EXPECT_TRUE(log.contains("outside beginFrame"));
  EXPECT_TRUE(log.contains("destroyed or unknown mesh"));
  EXPECT_TRUE(log.contains("refused a mesh"));
  // Neither bad handle drawn inside the frame may count as an instance.
  EXPECT_EQ(renderer_->stats().instances, 0);

  RendererSettings noFonts;
  noFonts.fontPath = "/nonexistent/Regular.ttf";
  noFonts.boldFontPath = "/nonexistent/Bold.ttf";
  // A second renderer on the same window; it goes away at the end of the test, while the shared
  // window is still open.
  const auto plain = Renderer::create(*window_, noFonts);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(log.contains("/nonexistent/Regular.ttf"));
  plain->beginFrame(scene_->camera, scene_->environment);
  plain->drawText("no font, no text", {100, 100});
  plain->drawRect({{0, 0}, {10, 10}});
  plain->endFrame();
  window_->swap();
  // The one quad is the rectangle. Without a font the text adds none and measures zero, and the
  // frame still completes.
  EXPECT_EQ(plain->stats().canvasQuads, 1);
  EXPECT_EQ(plain->measureText("x", {}), glm::vec2(0.0f));
}

TEST_F(WindowRenderTest, WindowResizesTogglesFullscreenAndSavesScreenshots) {
  window_->resize(640, 360);
  EXPECT_EQ(window_->size(), glm::ivec2(640, 360));
  renderer_->beginFrame(scene_->camera, scene_->environment);
  renderer_->endFrame();
  // Half the reference size gives a scale of 0.5, so layouts still see the full 1280 x 720 canvas.
  EXPECT_EQ(renderer_->canvasSize(), glm::vec2(1280.0f, 720.0f));
  const Image small = window_->readPixels();
  EXPECT_EQ(small.width, 640);
  EXPECT_EQ(small.height, 360);
  const std::string path = std::string(FIELDFIRE_BINARY_DIR) + "/render-test-shots/small.png";
  // Removes a picture left by an earlier run, which could otherwise pass for the new one.
  std::filesystem::remove(path);
  ASSERT_TRUE(window_->saveScreenshot(path));
  std::ifstream png(path, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with a non-text byte followed by these three letters, hence the offset of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  window_->swap();

  window_->setFullscreen(true);
  EXPECT_TRUE(window_->isFullscreen());
  window_->setFullscreen(false);
  EXPECT_FALSE(window_->isFullscreen());
  // The window is shared: the other tests read pixels at positions worked out for the full size.
  window_->resize(kWidth, kHeight);
  EXPECT_EQ(window_->size(), glm::ivec2(kWidth, kHeight));
  LogCapture log;
  EXPECT_FALSE(savePng(Image(), path));
  EXPECT_TRUE(log.contains("empty"));
}

TEST_F(WindowRenderTest, AScreenlessDriverIsNoDisplayUnlessAllowed) {
  // With a real display the open below could succeed, so the refusal can be checked only on an
  // offscreen driver.
  if (!window_->isOffscreen()) GTEST_SKIP() << "running with a real display";
  WindowSettings s;
  s.hidden = true;
  WindowError error;
  // Unlike in SetUpTestSuite, allowOffscreen keeps its default here, and the result must be null
  // with the reason in error.
  EXPECT_EQ(Window::open(s, error), nullptr);
  EXPECT_EQ(error.status, WindowStatus::NoDisplay);
  EXPECT_NE(error.message.find("no display"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
