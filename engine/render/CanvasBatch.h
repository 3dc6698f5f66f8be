#pragma once
// Collects 2D quads (rectangles and glyphs) in window pixels, in drawing order, cut into runs
// that share a sprite and a clip rectangle (plain rectangles and text fit into any run). No GL
// here: the renderer uploads the result.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

struct CanvasVertex {
  glm::vec2 position{0.0f};  // window pixels, origin bottom-left
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 local{0.0f};     // pixels from the rectangle's centre, before rotation
  glm::vec4 rect{0.0f};      // half width, half height, corner radius (pixels), kind (0 sprite, 1 text, 2 plain)
  glm::vec4 params{0.0f};    // rect: fill method, amount, origin, clockwise; text: outline, bold
  glm::vec4 color2{0.0f};    // text outline colour
};

struct CanvasRun {
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
  TextureId sprite{};
  bool clipped = false;
  glm::ivec4 clip{0};  // x, y, width, height in pixels
};

class CanvasBatch {
 public:
  /// Starts over for a window of this many pixels and this many pixels per canvas unit.
  void begin(const glm::vec2& screenPixels, float scale);
  void addRect(const Rect& rect, const RectStyle& style);
  /// Glyph quads from `font` (nullptr draws nothing); `bold` picks the renderer's bold atlas.
  void addText(const Font* font, std::string_view text, const glm::vec2& position,
               const TextStyle& style);
  /// Clips what follows to a canvas rectangle (inside any clip already pushed).
  void pushClip(const Rect& rect);
  void popClip();

  const std::vector<CanvasVertex>& vertices() const { return vertices_; }
  const std::vector<CanvasRun>& runs() const { return runs_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }
  float scale() const { return scale_; }

 private:
  void addQuad(const CanvasVertex (&corners)[4], TextureId sprite);

  std::vector<CanvasVertex> vertices_;
  std::vector<CanvasRun> runs_;
  std::vector<glm::ivec4> clips_;
  std::vector<GlyphQuad> glyphs_;
  glm::vec2 screen_{1.0f};
  float scale_ = 1.0f;
};

}  // namespace engine
