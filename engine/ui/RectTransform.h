#pragma once
// Where a widget sits in its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of itself), a size added to the anchors' span, and an anchored position — the
// pivot's offset from the anchors' reference point, kept in the object's local position (x, y)
// so tweens and game code that move a widget's local position move the widget. The object's
// local scale scales the widget and its children about the pivot.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  /// The size beyond the anchors' span: with anchors together, the size itself.
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(const glm::vec2& p);
  /// Anchors and pivot together at one point of the parent (a corner, the centre).
  void anchorAt(const glm::vec2& point);
  /// The size in local units inside a parent of the given size.
  glm::vec2 sizeIn(const glm::vec2& parentSize) const {
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
  }

  static void reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
  }
};

}  // namespace engine::ui
