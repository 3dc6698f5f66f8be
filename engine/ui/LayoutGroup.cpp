/*
 * Measures and places the active children of a row or column. Both passes walk the children
 * through the same filter, so the measured length matches what is laid out. Fitting writes only
 * the group's own size; arranging writes the children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
template <class F>
void forEachChild(const GameObject& o, F f) {
  for (GameObject* child : o.children())
    if (child->activeSelf())
      if (RectTransform* rt = child->getComponent<RectTransform>()) f(*rt);
}
}  // namespace

float LayoutGroup::contentLength() const {
  const int axis = direction == LayoutDirection::Vertical ? 1 : 0;
  float length = axis == 1 ? padding.z + padding.w : padding.x + padding.y;
  int count = 0;
  forEachChild(gameObject(), [&](RectTransform& rt) {
    length += rt.sizeDelta[axis];
    ++count;
  });
  // Spacing goes between children only: three of 40 with spacing 10 and padding 5 at both ends
  // give 10 + 120 + 20 = 150.
  return length + spacing * static_cast<float>(count > 1 ? count - 1 : 0);
}

void LayoutGroup::fit(RectTransform& self) const {
  if (!fitContent) return;
  const int axis = direction == LayoutDirection::Vertical ? 1 : 0;
  self.sizeDelta[axis] = contentLength();
}

void LayoutGroup::arrange(const glm::vec2& size) const {
  const bool column = direction == LayoutDirection::Vertical;
  float along = column ? padding.z : padding.x;
  forEachChild(gameObject(), [&](RectTransform& rt) {
    // With anchors and pivot at the top-left corner, size deltas are plain sizes and moving down
    // means a negative y.
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f, 1.0f);
    if (expandChildren) {
      if (column) rt.sizeDelta.x = size.x - padding.x - padding.y;
      else rt.sizeDelta.y = size.y - padding.z - padding.w;
    }
    if (column) {
      rt.setAnchoredPosition({padding.x, -along});
      along += rt.sizeDelta.y + spacing;
    } else {
      rt.setAnchoredPosition({along, -padding.z});
      along += rt.sizeDelta.x + spacing;
    }
  });
}

}  // namespace engine::ui
