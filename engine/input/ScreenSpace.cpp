/*
 * Works out how many window points make one canvas unit and converts window positions with it.
 */
#include "engine/input/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

float canvasScale(const glm::vec2& window, const glm::vec2& reference, float match) {
  if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(window.x / reference.x);
  const float logHeight = std::log2(window.y / reference.y);
  // Averaging logarithms blends ratios evenly: a 2560 × 360 window against 1280 × 720 gives 1 and
  // -1, so a match of 0.5 yields 2^0 = 1.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float ScreenSpace::pointsPerUnit() const { return canvasScale(windowSize, reference, match); }

glm::vec2 ScreenSpace::toCanvas(const glm::vec2& windowPoint) const {
  const float s = pointsPerUnit();
  return {windowPoint.x / s, (windowSize.y - windowPoint.y) / s};
}

void ScreenSpace::setWindowSize(const glm::vec2& size) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(size.x >= 1.0f) || !(size.y >= 1.0f)) return;
  windowSize = size;
}

}  // namespace engine
