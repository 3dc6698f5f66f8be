/*
 * Keeps boxes, given by centre and half size, inside a canvas and a gap apart. separate settles a
 * whole set: it pushes overlapping pairs apart for a limited number of rounds, then searches a
 * free spot for each box still in the way. nearestFree does that search for a single box and can
 * be used alone. The boxes are changed in place, also when the answer is false.
 */
#include "gameplay/LayoutFit.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {
constexpr int kPushRounds = 200;
constexpr float kSearchStep = 8.0f;

// Boxes exactly a gap apart do not overlap: with halves of 50 and a gap of 10, centres 110 apart
// are free and 109 are not.
bool overlap(const FitBox& a, const FitBox& b, float gap) {
  const glm::vec2 d = glm::abs(a.center - b.center);
  return d.x < a.half.x + b.half.x + gap && d.y < a.half.y + b.half.y + gap;
}

bool inside(const FitBox& b, const glm::vec2& canvas, float gap) {
  // Allows for float rounding, so a box just clamped to the edge counts as inside.
  const float e = 0.01f;
  return b.center.x - b.half.x >= gap - e && b.center.y - b.half.y >= gap - e &&
         b.center.x + b.half.x <= canvas.x - gap + e && b.center.y + b.half.y <= canvas.y - gap + e;
}

void clampInto(FitBox& b, const glm::vec2& canvas, float gap) {
  for (int k = 0; k < 2; ++k) {
    const float lo = gap + b.half[k], hi = canvas[k] - gap - b.half[k];
    // A box too big for the canvas has no valid range, which std::clamp must not be given, so it
    // is centred.
    b.center[k] = lo > hi ? canvas[k] * 0.5f : std::clamp(b.center[k], lo, hi);
  }
}

/// One round of pushing every overlapping pair apart along the shorter way out; whether any
/// pair overlapped.
bool push(std::vector<FitBox>& boxes, const glm::vec2& canvas, float gap) {
  bool any = false;
  for (FitBox& b : boxes)
    if (b.movable) clampInto(b, canvas, gap);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      FitBox &a = boxes[i], &b = boxes[j];
      if ((!a.movable && !b.movable) || !overlap(a, b, gap)) continue;
      any = true;
      const glm::vec2 d = b.center - a.center;
      // How far the pair must part on each axis. Halves of 50, a gap of 10 and centres 80 apart
      // leave 30, and two movable boxes share it.
      const glm::vec2 depth = a.half + b.half + glm::vec2(gap) - glm::abs(d);
      const int axis = depth.x < depth.y ? 0 : 1;
      const float sign = d[axis] > 0 || (d[axis] == 0 && i < j) ? 1.0f : -1.0f;
      // The small extra keeps rounding from leaving the pair still overlapping.
      const float way = depth[axis] + 0.05f;
      if (a.movable && b.movable) {
        a.center[axis] -= sign * way * 0.5f;
        b.center[axis] += sign * way * 0.5f;
      } else if (a.movable) {
        a.center[axis] -= sign * way;
      } else {
        b.center[axis] += sign * way;
      }
    }
  // Clamping can bring back an overlap just solved; the next round deals with it.
  for (FitBox& b : boxes)
    if (b.movable) clampInto(b, canvas, gap);
  return any;
}
}  // namespace

bool fitsAt(const std::vector<FitBox>& boxes, std::size_t i, const glm::vec2& canvas, float gap) {
  if (!inside(boxes[i], canvas, gap)) return false;
  for (std::size_t j = 0; j < boxes.size(); ++j)
    if (j != i && overlap(boxes[i], boxes[j], gap)) return false;
  return true;
}

// Two fixed boxes may overlap, and a fixed one may pass the edge, as neither can be moved.
bool fitsCanvas(const std::vector<FitBox>& boxes, const glm::vec2& canvas, float gap) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i].movable && !inside(boxes[i], canvas, gap)) return false;
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if ((boxes[i].movable || boxes[j].movable) && overlap(boxes[i], boxes[j], gap)) return false;
  }
  return true;
}

bool nearestFree(std::vector<FitBox>& boxes, std::size_t i, const glm::vec2& canvas, float reach, float gap) {
  FitBox& box = boxes[i];
  // This clamped place is where the search starts and where the box is left if it fails.
  clampInto(box, canvas, gap);
  if (fitsAt(boxes, i, canvas, gap)) return true;
  const glm::vec2 from = box.center;
  // Square rings round the wanted place, nearest first; on each ring the closest points first.
  for (int ring = 1; ring * kSearchStep <= reach; ++ring) {
    float best = INFINITY;
    glm::vec2 bestAt = from;
    for (int dx = -ring; dx <= ring; ++dx)
      for (int dy = -ring; dy <= ring; ++dy) {
        // Keeps the ring's outline only: ring 2 is 16 points, from 16 to about 22.6 units away.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        box.center = from + glm::vec2(dx, dy) * kSearchStep;
        const float d = glm::dot(box.center - from, box.center - from);
        if (d < best && fitsAt(boxes, i, canvas, gap)) {
          best = d;
          bestAt = box.center;
        }
      }
    if (best < INFINITY) {
      box.center = bestAt;
      return true;
    }
  }
  box.center = from;
  return false;
}

bool separate(std::vector<FitBox>& boxes, const glm::vec2& canvas, float gap) {
  // The push itself is in the condition, so the loop ends at the first round without an overlap.
  for (int round = 0; round < kPushRounds && push(boxes, canvas, gap); ++round) {
  }
  if (fitsCanvas(boxes, canvas, gap)) return true;
  // Pushing can pin a box between two others or against an edge: take each one still in the
  // way to the nearest free place, the others held.
  const float reach = canvas.x + canvas.y;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].movable || fitsAt(boxes, i, canvas, gap)) continue;
    // The free place clears every other box, so the boxes already settled stay clear.
    nearestFree(boxes, i, canvas, reach, gap);
  }
  return fitsCanvas(boxes, canvas, gap);
}
