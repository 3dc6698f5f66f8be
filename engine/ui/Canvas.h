#pragma once
// The root of a widget tree: a rectangle of the reference resolution scaled to the window,
// origin bottom-left, y up. Canvases paint in sorting order (ties in creation order), higher
// ones over lower ones; a canvas inside another counts as a plain widget of it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  /// 0 keeps the reference width, 1 its height, on windows of another shape.
  float matchWidthOrHeight = 1.0f;
  int sortingOrder = 0;

  void onEnable() override;

  static void reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
  }
};

/// Fades, locks or lets touches through a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Starts afresh instead of multiplying with the groups above.
  bool ignoreParentGroups = false;

  static void reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

/// Clips the drawing and the touches of its children to its own rectangle (scrolling lists).
class RectMask : public Component {
 public:
  static void reflect(TypeBuilder<RectMask>&) {}
};

}  // namespace engine::ui
