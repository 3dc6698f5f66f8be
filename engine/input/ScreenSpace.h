#pragma once
// How window points map to canvas units: the 1280 × 720 reference scaled to the window, origin
// at the bottom-left, y up. Touches, widget rects and the UI draw list all count in these units.
#include <glm/vec2.hpp>

namespace engine {

struct ScreenSpace {
  /// The window in the points mouse and touch positions arrive in.
  glm::vec2 windowSize{1280.0f, 720.0f};
  glm::vec2 reference{1280.0f, 720.0f};
  /// 0 keeps the reference width, 1 the reference height; between blends the two (in log space,
  /// so a window twice as wide and half as high at 0.5 keeps the reference scale).
  float match = 1.0f;

  /// Window points per canvas unit.
  float pointsPerUnit() const;
  /// The canvas in canvas units: the reference widened or heightened to the window's shape.
  glm::vec2 canvasSize() const { return windowSize / pointsPerUnit(); }
  /// A window point (origin top-left, y down, as windows count) in canvas units.
  glm::vec2 toCanvas(const glm::vec2& windowPoint) const;
  /// Sizes below one point are refused (a minimised window keeps the last size).
  void setWindowSize(const glm::vec2& size);
};

/// Points per canvas unit for a window, a reference and a match (shared with canvases that keep
/// their own reference).
float canvasScale(const glm::vec2& window, const glm::vec2& reference, float match);

}  // namespace engine
