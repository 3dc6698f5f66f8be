/*
 * Replays a draw list into a painter, item by item in list order, and finds the anchor point of a
 * box.
 */
#include "engine/ui/DrawList.h"

namespace engine::ui {

void paint(const DrawList& list, CanvasPainter& painter) {
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawItem::Kind::Rect: painter.drawRect(item); break;
      case DrawItem::Kind::Text: painter.drawText(item); break;
      case DrawItem::Kind::PushClip: painter.pushClip(item.rect); break;
      case DrawItem::Kind::PopClip: painter.popClip(); break;
    }
  }
}

// Value 5 is column 2, row 1: fx 1 and fy 0.5, the middle of the right edge.
glm::vec2 anchorPoint(const Rect& box, TextAnchor alignment) {
  const int i = static_cast<int>(alignment);
  const float fx = static_cast<float>(i % 3) * 0.5f;
  const float fy = 1.0f - static_cast<float>(i / 3) * 0.5f;  // rows run upper, middle, lower
  return box.min + box.size * glm::vec2(fx, fy);
}

}  // namespace engine::ui
