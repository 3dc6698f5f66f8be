/*
 * A widget is usable when its own flag, its active state and the canvas groups above it agree.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

bool groupsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // Skips the remaining groups, but this one's own lock was tested first.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool Widget::isInteractable() const {
  return interactable && isActiveAndEnabled() && groupsInteractable(gameObject());
}

}  // namespace engine::ui
