// 2D quad building.
#include "engine/render/CanvasBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

// The match weight decides between the two ratios: a 2560 × 720 window against 1280 × 720 has w =
// 1 and h = 0, so match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
float CanvasScaler::scale(const glm::vec2& screenPixels) const {
  // A window without area would send log2 to minus infinity; this also catches NaN.
  if (!(reference.x > 0.0f && reference.y > 0.0f && screenPixels.x > 0.0f && screenPixels.y > 0.0f)) {
    return 1.0f;
  }
  // Blend in log space, so a window twice as wide and half as tall scales by exactly 1 at 0.5.
  const float w = std::log2(screenPixels.x / reference.x);
  const float h = std::log2(screenPixels.y / reference.y);
  return std::exp2(glm::mix(w, h, std::clamp(match, 0.0f, 1.0f)));
}

// Has to run before the frame's first quad, since the scale is applied as quads are added.
// Dropping the clips keeps an unmatched pushClip from reaching into the next frame.
void CanvasBatch::begin(const glm::vec2& screenPixels, float scale) {
  vertices_.clear();
  runs_.clear();
  clips_.clear();
  screen_ = glm::max(screenPixels, glm::vec2(1.0f));
  scale_ = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

void CanvasBatch::addQuad(const CanvasVertex (&corners)[4], TextureId sprite) {
  const bool clipped = !clips_.empty();
  // Unclipped quads carry an all-zero clip, so comparing clips below also works for them.
  const glm::ivec4 clip = clipped ? clips_.back() : glm::ivec4(0);
  if (clipped && (clip.z <= 0 || clip.w <= 0)) return;  // clipped away entirely
  // Taken before the vertices go in, so it is the index of the quad being added.
  const auto quad = static_cast<std::uint32_t>(vertices_.size() / 4);
  // Quads without a sprite (plain colour, text) sample no sprite, so they join any run; a
  // sprite only starts a new run when the current one already uses another.
  const bool fits = !runs_.empty() && runs_.back().clipped == clipped && runs_.back().clip == clip &&
                    (!sprite.isValid() || !runs_.back().sprite.isValid() || runs_.back().sprite == sprite);
  if (!fits) runs_.push_back({quad, 0, sprite, clipped, clip});
  // A run started by plain quads takes on the first sprite that joins it. Plain, sprite A, text,
  // sprite B thus makes two runs: the first three quads, then B.
  if (sprite.isValid()) runs_.back().sprite = sprite;
  ++runs_.back().quadCount;
  // Exactly four vertices go in per quad; quadCount() and the runs' firstQuad depend on that.
  vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
}

void CanvasBatch::addRect(const Rect& rect, const RectStyle& style) {
  // The negated comparison refuses NaN sizes as well as empty ones.
  if (!(rect.size.x > 0.0f && rect.size.y > 0.0f) || style.color.a <= 0.0f) return;
  if (style.fill.method != FillMethod::None && style.fill.amount <= 0.0f) return;
  const glm::vec2 half = rect.size * 0.5f * scale_;
  const glm::vec2 center = rect.center() * scale_;
  // The radius stops at half the shorter side: 30 on a 100 × 40 rectangle at scale 1 becomes 20.
  const float radius = std::clamp(style.cornerRadius * scale_, 0.0f, std::min(half.x, half.y));
  const float angle = glm::radians(style.rotation);
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec4 params(static_cast<float>(static_cast<int>(style.fill.method)),
                         std::clamp(style.fill.amount, 0.0f, 1.0f),
                         static_cast<float>(std::clamp(style.fill.origin, 0, 3)),
                         style.fill.clockwise ? 1.0f : 0.0f);
  const glm::vec4 shape(half, radius, style.sprite.isValid() ? 0.0f : 2.0f);
  // Counter-clockwise from the bottom-left corner; uvs follows the same order, so the two must
  // change together.
  const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const glm::vec2 uvs[4] = {{style.uv.x, style.uv.y}, {style.uv.z, style.uv.y},
                            {style.uv.z, style.uv.w}, {style.uv.x, style.uv.w}};
  CanvasVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 local = signs[i] * half;
    // Only the position is turned, while local keeps the unrotated offset. At 90 degrees the
    // corner (50, 20) lands at (−20, 50) from the centre.
    const glm::vec2 turned(local.x * c - local.y * s, local.x * s + local.y * c);
    corners[i] = {center + turned, uvs[i], style.color, local, shape, params, glm::vec4(0.0f)};
  }
  addQuad(corners, style.sprite);
}

void CanvasBatch::addText(const Font* font, std::string_view text, const glm::vec2& position,
                          const TextStyle& style) {
  // The size must be above zero because the outline width is divided by it below.
  if (font == nullptr || text.empty() || !(style.size > 0.0f)) return;
  // A member rather than a local, so its memory is reused from one text to the next.
  glyphs_.clear();
  // Size and position go in already scaled to pixels, so the glyph quads are used as they come.
  font->layout(text, style.size * scale_, style.align, position * scale_, glyphs_);
  // The outline in distance-field units: canvas units to atlas pixels, then per-pixel steps.
  const float atlasPixels = style.outlineWidth * Font::kBakeSize / style.size;
  // The canvas scale cancels out, as outline width and text size are both in canvas units. The cap
  // limits very wide outlines.
  const float outline = std::clamp(atlasPixels * Font::sdfStep(), 0.0f, 0.45f);
  const glm::vec4 params(outline, style.bold ? 1.0f : 0.0f, 0.0f, 0.0f);
  const glm::vec4 shape(0.0f, 0.0f, 0.0f, 1.0f);
  for (const GlyphQuad& g : glyphs_) {
    const CanvasVertex corners[4] = {
        {g.min, g.uvMin, style.color, {}, shape, params, style.outlineColor},
        {{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, style.color, {}, shape, params, style.outlineColor},
        {g.max, g.uvMax, style.color, {}, shape, params, style.outlineColor},
        {{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, style.color, {}, shape, params, style.outlineColor},
    };
    addQuad(corners, TextureId{});
  }
}

void CanvasBatch::pushClip(const Rect& rect) {
  glm::ivec4 clip(static_cast<int>(std::floor(rect.position.x * scale_)),
                  static_cast<int>(std::floor(rect.position.y * scale_)),
                  static_cast<int>(std::ceil(rect.size.x * scale_)),
                  static_cast<int>(std::ceil(rect.size.y * scale_)));
  // Entries are stored already intersected, so the top one alone describes the whole nesting. An
  // outer span of 0..100 and an inner one of 80..130 leave x = 80, width 20; spans that do not
  // meet give width 0, and addQuad drops what is drawn there.
  if (!clips_.empty()) {
    const glm::ivec4 outer = clips_.back();
    const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
    const int x1 = std::min(clip.x + clip.z, outer.x + outer.z);
    const int y1 = std::min(clip.y + clip.w, outer.y + outer.w);
    clip = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  }
  clips_.push_back(clip);
}

// Popping with nothing pushed does nothing.
void CanvasBatch::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
