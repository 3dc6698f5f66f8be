#pragma once
// Small value types of the UI layer: rectangles in canvas units and the widgets' enumerations.
#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {
class Registry;
}

namespace engine::ui {

/// A rectangle by its bottom-left corner and size, in canvas units (y up).
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  /// Empty rectangles (a widget scaled to 0) contain nothing.
  bool contains(const glm::vec2& p) const {
    return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
           p.y <= min.y + size.y;
  }
  Rect intersect(const Rect& o) const {
    const glm::vec2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
    const glm::vec2 hi{std::min(max().x, o.max().x), std::min(max().y, o.max().y)};
    return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
  }
  bool operator==(const Rect&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a text sits in its box.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class LayoutDirection { Vertical, Horizontal };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
enum class Ease { Linear, EaseOutBack, EaseInBack, EaseOutQuad, EaseInQuad, EaseInOutQuad };

inline glm::vec4 toVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

/// The enumerations above, by their names, for scene files and scenarios.
void registerUiEnums(Registry& registry);

}  // namespace engine::ui
