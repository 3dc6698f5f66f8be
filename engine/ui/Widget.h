#pragma once
// The base of widgets that take touches (buttons, sliders, toggles, joysticks, drag panels).
//
// The UI system hit-tests each touch against the topmost graphic under it and hands the touch to
// the nearest widget at or above that graphic. A widget that cannot be used (its own flag, or a
// canvas group above it) takes nothing, but the touch still counts as over the UI. A widget
// keeps the fingers it was pressed by until they lift; if it is hidden, disabled or made
// unusable meanwhile, it is told the press was lost.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Input;
}

namespace engine::ui {

struct PointerEvent {
  int finger = 0;
  glm::vec2 position{0.0f};
  /// Movement since the finger's previous event.
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// The widget's rectangle, canvas units.
  Rect rect;
  /// Canvas units per unit of the widget's own space (its accumulated scale).
  glm::vec2 scale{1.0f};
  /// On release: whether the finger is still over this widget.
  bool over = false;
};

class Widget : public Component {
 public:
  bool interactable = true;

  /// Usable now: its own flag, active and enabled, and no canvas group above it locked.
  bool isInteractable() const;

  // Called by the UI system, in the frame's input step.
  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerMove(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
  /// The finger's press ended without a release here (hidden, disabled, cancelled).
  virtual void pointerLost(int /*finger*/) {}
  /// Once per frame after the touches, for widgets on screen.
  virtual void frameUpdate(const Input&) {}

 protected:
  template <class T>
  static void reflectWidget(TypeBuilder<T>& t) {
    t.field("interactable", static_cast<bool T::*>(&Widget::interactable));
  }
};

/// Whether every canvas group from the object up lets its widgets be used.
bool groupsInteractable(const GameObject& object);

}  // namespace engine::ui
