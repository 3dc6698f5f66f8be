/*
 * Maps the anchored position onto the object's local position, so there is no second copy to keep
 * in step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine::ui {

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
  // Moving the widget must keep its depth.
  const float z = transform().localPosition().z;
  transform().setLocalPosition({p.x, p.y, z});
}

void RectTransform::anchorAt(const glm::vec2& point) { anchorMin = anchorMax = pivot = point; }

}  // namespace engine::ui
