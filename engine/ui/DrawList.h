#pragma once
// What the UI shows this frame, as a list a renderer replays: rectangles (colour, sprite, uv,
// fill) and text runs in canvas units, in paint order, with clip pushes and pops around masked
// lists. Colours are final: canvas-group alpha and button tints are already multiplied in, and
// hidden objects, disabled graphics and fully transparent ones are left out.
//
// A renderer implements CanvasPainter and calls paint(ui.drawList(), painter) after the 3D
// frame; canvas units become pixels by drawList.pointsPerUnit times the window's pixel density.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct DrawItem {
  enum class Kind { Rect, Text, PushClip, PopClip };
  Kind kind = Kind::Rect;
  /// The image, the text's box, or the clip rectangle.
  Rect rect;
  glm::vec4 color{1.0f};
  /// Rect: the sprite's name ("" for plain colour), its uv rectangle and fill.
  std::string sprite;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Text: the string, its em size in canvas units, where it sits in its box, its face.
  std::string text;
  float fontSize = 0.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.0f};
  /// The object it came from (tests, debugging).
  Ref<GameObject> source;
};

struct DrawList {
  glm::vec2 canvasSize{1280.0f, 720.0f};
  /// Window points per canvas unit.
  float pointsPerUnit = 1.0f;
  std::vector<DrawItem> items;
};

class CanvasPainter {
 public:
  virtual ~CanvasPainter() = default;
  virtual void drawRect(const DrawItem& item) = 0;
  virtual void drawText(const DrawItem& item) = 0;
  /// Clips what follows to the rectangle (inside any clip already pushed).
  virtual void pushClip(const Rect& rect) = 0;
  virtual void popClip() = 0;
};

/// Replays the list into a painter in order.
void paint(const DrawList& list, CanvasPainter& painter);

/// The point of a box that text of this alignment is anchored to (a corner, an edge's middle,
/// the centre).
glm::vec2 anchorPoint(const Rect& box, TextAnchor alignment);

}  // namespace engine::ui
