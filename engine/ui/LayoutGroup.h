#pragma once
// Rows and columns: the active children with a RectTransform are placed one after another from
// the top-left corner (a column goes down, a row goes right) with spacing and padding. The
// group may stretch its children across, and may grow itself to fit them (a scrolling list's
// content). The group owns its children's anchors, pivots and positions.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component {
 public:
  LayoutDirection direction = LayoutDirection::Vertical;
  float spacing = 0.0f;
  /// Left, right, top, bottom.
  glm::vec4 padding{0.0f};
  /// Children take the group's full width (column) or height (row).
  bool expandChildren = false;
  /// The group's own size along its direction follows its content.
  bool fitContent = false;

  /// Length of the content along the direction, padding included.
  float contentLength() const;
  /// Grows or shrinks the group's own size to its content (when fitContent); meant for groups
  /// whose anchors are together along the direction, where the size delta is the size.
  void fit(RectTransform& self) const;
  /// Places the children inside a group of this size (its own units).
  void arrange(const glm::vec2& size) const;

  static void reflect(TypeBuilder<LayoutGroup>& t) {
    t.field("direction", &LayoutGroup::direction)
        .field("spacing", &LayoutGroup::spacing)
        .field("padding", &LayoutGroup::padding)
        .field("expandChildren", &LayoutGroup::expandChildren)
        .field("fitContent", &LayoutGroup::fitContent);
  }
};

}  // namespace engine::ui
