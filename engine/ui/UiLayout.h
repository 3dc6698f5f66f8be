#pragma once
// One pass over the widget trees: every visible element's rectangle in canvas units, its
// opacity, tint and whether it catches touches, in paint order, and (when asked) the draw list.
// The UI system makes a fresh pass whenever it needs one; a pass holds no object beyond its use.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
struct ScreenSpace;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Widget;
struct ScreenProjection;

struct UiNode {
  GameObject* object = nullptr;  // valid until the next change of the scene
  Rect rect;
  /// Canvas units per unit of the element's own space.
  glm::vec2 scale{1.0f};
  float alpha = 1.0f;
  bool hittable = false;
  std::optional<Rect> clip;
};

/// What a pass starts from: canvases in paint order, and world-placed widgets outside canvases.
struct UiRoots {
  std::vector<Canvas*> canvases;
  std::vector<GameObject*> freeObjects;
};

class UiLayout {
 public:
  void build(const UiRoots& roots, const ScreenSpace& screen, const ScreenProjection* projection,
             DrawList* draw);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The topmost element that catches touches at p, or null.
  const UiNode* hit(const glm::vec2& p) const;
  const UiNode* find(const GameObject& object) const;
  /// The enabled widgets met on the way, in paint order.
  const std::vector<Ref<Widget>>& widgets() const { return widgets_; }

 private:
  struct Place {
    glm::vec2 origin{0.0f};    // canvas position of the element's pivot
    glm::vec2 scale{1.0f};     // canvas units per local unit
    glm::vec2 localMin{0.0f};  // the element's rectangle relative to its pivot, local units
    glm::vec2 localSize{0.0f};
  };
  struct State {
    float alpha = 1.0f;
    glm::vec4 tint{1.0f};
    bool interactable = true;
    bool blocks = true;
    std::optional<Rect> clip;
  };
  struct Parts;
  void walk(GameObject& o, const Place& parent, State s, bool root);
  std::optional<Place> place(GameObject& o, const Parts& parts, const Place& parent) const;
  void emit(GameObject& o, const Parts& parts, const UiNode& node, const State& s);
  void outline(GameObject& o, const Rect& r, glm::vec4 color, float alpha);

  const ScreenProjection* projection_ = nullptr;
  DrawList* draw_ = nullptr;
  std::vector<UiNode> nodes_;
  std::vector<Ref<Widget>> widgets_;
  std::vector<signed char> partBySlot_;  // per concrete component type: its part (Parts)
};

}  // namespace engine::ui
