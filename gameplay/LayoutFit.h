#pragma once
// The placement rules of the touch controls: every control inside the screen, none on top of
// another or of what the HUD keeps in place (pause, readouts), with a gap between them.
#include <vector>

#include <glm/vec2.hpp>

struct FitBox {
  glm::vec2 center{0.0f};
  glm::vec2 half{0.0f};
  /// Fixed boxes (readouts, the pause button, or the controls a drag must not disturb) stay put.
  bool movable = true;
};

/// Canvas units kept clear between two controls and between a control and the screen's edge.
inline constexpr float kControlGap = 6.0f;

/// Whether every movable box lies inside the canvas and no box overlaps another.
bool fitsCanvas(const std::vector<FitBox>& boxes, const glm::vec2& canvas, float gap = kControlGap);
/// Whether box i lies inside the canvas and overlaps no other box.
bool fitsAt(const std::vector<FitBox>& boxes, std::size_t i, const glm::vec2& canvas, float gap = kControlGap);
/// Moves the movable boxes as little as it finds it can until the rules hold: first pushing
/// overlapping boxes apart, then taking any box still in the way to the nearest free place.
/// Returns whether the rules hold (when not, the boxes are left where the search ended).
bool separate(std::vector<FitBox>& boxes, const glm::vec2& canvas, float gap = kControlGap);
/// Box i, the only one moved, goes to the free place nearest its centre, at most `reach` away.
bool nearestFree(std::vector<FitBox>& boxes, std::size_t i, const glm::vec2& canvas, float reach,
                 float gap = kControlGap);
