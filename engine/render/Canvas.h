#pragma once
// 2D drawing in canvas units: the 1280 × 720 reference scaled to the window, origin at the
// bottom-left corner, y up.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Font.h"
#include "engine/render/RenderHandles.h"

namespace engine {

/// A rectangle by its bottom-left corner and size, in canvas units.
struct Rect {
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 center() const { return position + size * 0.5f; }
  bool contains(const glm::vec2& p) const {
    return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
           p.y <= position.y + size.y;
  }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Shows only part of an image, as health bars and cooldown rings do.
struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;  // 0..1 shown
  /// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  /// top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  bool clockwise = true;  // Radial360 only
};

struct RectStyle {
  glm::vec4 color{1.0f};
  TextureId sprite{};                  // none: plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the sprite
  float cornerRadius = 0.0f;           // canvas units; rounds the rectangle itself
  ImageFill fill{};
  float rotation = 0.0f;               // degrees about the centre, counter-clockwise
};

struct TextStyle {
  float size = 28.0f;  // em size in canvas units
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Left;
  bool bold = false;
  float outlineWidth = 0.0f;  // canvas units (up to about a sixth of the size)
  glm::vec4 outlineColor{0.05f, 0.06f, 0.08f, 0.85f};
};

/// How canvas units map to window pixels: scale with the window, matching its width (0), its
/// height (1) or a blend, as phones with wider screens need. The height, as the input's
/// ScreenSpace and the scenes' canvases match it: the UI is laid out there and drawn here.
struct CanvasScaler {
  glm::vec2 reference{1280.0f, 720.0f};
  float match = 1.0f;
  /// Pixels per canvas unit.
  float scale(const glm::vec2& screenPixels) const;
  /// The canvas size in canvas units (the reference, widened or heightened to the window).
  glm::vec2 canvasSize(const glm::vec2& screenPixels) const {
    return screenPixels / scale(screenPixels);
  }
};

}  // namespace engine
