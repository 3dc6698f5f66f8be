// Fonts, text layout, the canvas scaler and 2D batching.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Follows text from a font file through line splitting and layout to canvas quads, checking
// numbers without opening a window. The font tests share one font, loaded before the first and
// deleted after the last; they only read it, so their order does not matter. The scaler and batch
// tests build their own objects and compare against values worked out from a 1280 x 720 reference
// canvas.
class FontTest : public ::testing::Test {
 protected:
  // release() hands ownership to the static pointer, which TearDownTestSuite deletes. A failed
  // load leaves it null.
  static void SetUpTestSuite() { font_ = Font::load(kDefaultFontPath).release(); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test dereferences a null
  // font.
  void SetUp() override { ASSERT_NE(font_, nullptr) << "fonts-dejavu-core is needed"; }
  static Font* font_;
};
Font* FontTest::font_ = nullptr;

TEST_F(FontTest, MeasuresScaleWithSizeAndLines) {
  const glm::vec2 one = font_->measure("Health 100", 20.0f);
  const glm::vec2 two = font_->measure("Health 100", 40.0f);
  EXPECT_GT(one.x, 50.0f);
  EXPECT_NEAR(two.x, one.x * 2.0f, 0.5f);
  EXPECT_NEAR(font_->measure("a\nbb\nc", 20.0f).y, 3.0f * font_->lineHeight(20.0f), 1e-3f);
  EXPECT_LT(font_->measure("iiii", 20.0f).x, font_->measure("WWWW", 20.0f).x * 0.5f);
  EXPECT_EQ(font_->measure("", 20.0f).x, 0.0f);
  EXPECT_FALSE(font_->atlas().empty());
}

TEST_F(FontTest, LayoutPlacesTheTextBoxAtTheAnchorAsAligned) {
  // Measured, not written as a number, so the expected edges follow the font's own metrics.
  const float width = font_->measure("SCORE", 30.0f).x;
  const struct {
    TextAlign align;
    float left;  // expected box left relative to the anchor
  } cases[] = {{TextAlign::Left, 0.0f}, {TextAlign::Center, -width * 0.5f}, {TextAlign::Right, -width}};
  for (const auto& c : cases) {
    std::vector<GlyphQuad> quads;
    font_->layout("SCORE", 30.0f, c.align, {500.0f, 300.0f}, quads);
    ASSERT_EQ(quads.size(), 5u);
    // Glyph bitmaps carry the distance-field padding, so compare with that much slack.
    const float pad = Font::kSdfPadding * 30.0f / Font::kBakeSize + 2.0f;
    // With Right alignment the box should run from 500 - width to 500; the first and last glyphs
    // stand for its two edges.
    EXPECT_NEAR(quads.front().min.x, 500.0f + c.left, pad);
    EXPECT_NEAR(quads.back().max.x, 500.0f + c.left + width, pad);
  }
  // Middle alignment centres capitals on the anchor's height.
  std::vector<GlyphQuad> quads;
  font_->layout("H", 40.0f, TextAlign::Center, {0.0f, 100.0f}, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR((quads[0].min.y + quads[0].max.y) * 0.5f, 100.0f, 1.5f);
  // Spaces take room but no quad; unknown characters show as '?'.
  quads.clear();
  // The three escaped bytes are one UTF-8 code point, so the quads are 'a', 'b' and one '?'.
  font_->layout("a b\xe4\xb8\xad", 20.0f, TextAlign::Left, {}, quads);
  EXPECT_EQ(quads.size(), 3u);
}

TEST(Font, AMissingOrBrokenFileIsReportedByPath) {
  LogCapture log;
  EXPECT_EQ(Font::load("/nonexistent/NoSuchFont.ttf"), nullptr);
  EXPECT_TRUE(log.contains("/nonexistent/NoSuchFont.ttf"));
  // A file that exists but is no font gets past opening and reaches the format check, unlike the
  // missing path above.
  EXPECT_EQ(Font::load(std::string(FIELDFIRE_SOURCE_DIR) + "/CMakeLists.txt"), nullptr);
  EXPECT_TRUE(log.contains("not a TrueType font"));
}

TEST(Font, SplitsUtf8IntoLinesOfCodePoints) {
  // The literal is split before the 5 because a hex escape would otherwise take it as another
  // digit. The \r goes with its line break; the stray \xff and the cut-off \xc3 at the end each
  // become one '?'.
  const auto lines = splitLines("Caf\xc3\xa9\n\xe2\x82\xac" "5\r\n\xff!\xc3");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<char32_t>{U'C', U'a', U'f', U'\u00e9'}));
  EXPECT_EQ(lines[1], (std::vector<char32_t>{U'\u20ac', U'5'}));
  EXPECT_EQ(lines[2], (std::vector<char32_t>{U'?', U'!', U'?'}));
}

TEST(CanvasScaler, ScalesTheReferenceCanvasToTheWindow) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.scale({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(s.scale({2560, 1440}), 2.0f);
  s.match = 0.0f;
  // Match 0 keeps the width: the scale is 2400 / 1280 = 1.875. Match 1 below keeps the height:
  // 1080 / 720 = 1.5.
  EXPECT_FLOAT_EQ(s.canvasSize({2400, 1080}).x, 1280.0f);
  s.match = 1.0f;
  EXPECT_FLOAT_EQ(s.canvasSize({2400, 1080}).y, 720.0f);
}

TEST(CanvasBatch, RectsBecomePixelQuadsInRunsBySpriteAndClip) {
  CanvasBatch b;
  b.begin({2560, 1440}, 2.0f);
  RectStyle plain;
  b.addRect({{10, 20}, {100, 50}}, plain);
  b.addRect({{0, 0}, {10, 10}}, plain);
  ASSERT_EQ(b.quadCount(), 2u);
  EXPECT_EQ(b.vertices()[0].position, glm::vec2(20, 40));
  // Four vertices per quad, with index 2 opposite index 0: (110, 70) in canvas units times 2.
  EXPECT_EQ(b.vertices()[2].position, glm::vec2(220, 140));
  EXPECT_EQ(b.runs().size(), 1u);

  // A sprite joins the plain run; another sprite needs its own; plain quads join either.
  RectStyle sprite;
  sprite.sprite = TextureId{0, 1};
  sprite.fill = {FillMethod::Radial360, 0.25f, 2, false};
  sprite.cornerRadius = 500.0f;  // clamped to half the short side
  b.addRect({{0, 0}, {40, 20}}, sprite);
  EXPECT_EQ(b.runs().size(), 1u);
  const CanvasVertex& v = b.vertices()[8];
  // The radius is clamped to 10 canvas units, then scaled by 2 to 20 pixels.
  EXPECT_EQ(v.rect.z, 20.0f);
  EXPECT_EQ(v.params, glm::vec4(3.0f, 0.25f, 2.0f, 0.0f));
  RectStyle other = sprite;
  other.sprite = TextureId{1, 1};
  b.addRect({{0, 0}, {10, 10}}, other);
  b.addRect({{0, 0}, {10, 10}}, plain);
  ASSERT_EQ(b.runs().size(), 2u);
  EXPECT_EQ(b.runs()[1].sprite, other.sprite);
  EXPECT_EQ(b.runs()[1].quadCount, 2u);

  b.pushClip({{0, 0}, {100, 100}});
  b.pushClip({{50, 50}, {100, 100}});
  b.addRect({{0, 0}, {10, 10}}, plain);
  b.popClip();
  b.popClip();
  ASSERT_EQ(b.runs().size(), 3u);
  EXPECT_TRUE(b.runs()[2].clipped);
  // The clips intersect to 50..100 on both axes, which is position 100 and size 100 in pixels. The
  // rect lies outside that area yet still gets its quad: the clip is recorded on the run, not used
  // to drop quads.
  EXPECT_EQ(b.runs()[2].clip, glm::ivec4(100, 100, 100, 100));

  // Nothing to see: no quad.
  b.addRect({{0, 0}, {0, 10}}, plain);
  b.addRect({{0, 0}, {10, 10}}, RectStyle{glm::vec4(1, 1, 1, 0)});
  RectStyle empty;
  empty.fill = {FillMethod::Horizontal, 0.0f};
  b.addRect({{0, 0}, {10, 10}}, empty);
  // Two plain, two with sprites, one plain after them and one clipped; the three invisible ones
  // add nothing.
  EXPECT_EQ(b.quadCount(), 6u);
}

}  // namespace
}  // namespace engine
