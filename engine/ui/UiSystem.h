#pragma once
// The UI layer's part of the frame.
//
// frameStart (first in the frame, after Input has gathered the touches): each touch change is
// hit-tested against the widgets as they stand — topmost first, only graphics that catch touches,
// nothing under a canvas group that lets touches through or on hidden objects — and handed to
// the nearest widget at or above the graphic hit (press, drag, release, click, slider change);
// every finger is marked over the UI or not. Keys bound to buttons work them as a finger on the
// button's centre would, so only a button shown, usable and not covered takes its key. Then
// widgets on screen get their frame update (the joystick reads the movement keys).
//
// A game controller's d-pad moves a focus between the buttons a finger could reach (to the
// nearest one that way), drawn as an outline, and its A button works the focused one as a key
// would; the focus goes when its button can no longer be reached, or a finger touches the screen.
// lateFrame (after onLateUpdate and the tweens): the draw list of the frame is built.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
class World;
class Input;
struct TouchEvent;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class WorldAnchor;
class Widget;

class UiSystem : public System {
 public:
  UiSystem(World& world, Input& input);

  void frameStart() override;
  void lateFrame() override;

  /// The frame's draw list (built in lateFrame).
  const DrawList& drawList() const { return draw_; }
  /// Builds the draw list now (tests, tools).
  const DrawList& rebuildDrawList();

  /// The element's rectangle now, in canvas units; empty when it is hidden or not on a canvas.
  std::optional<Rect> rectOf(const GameObject& object);
  /// The topmost element catching touches at p now, or null.
  GameObject* hit(const glm::vec2& p);
  /// The widgets on screen now, in paint order (layout checks, tools).
  std::vector<Widget*> onScreenWidgets();
  bool isPointerOverUI(int finger) const;
  Input& input() { return input_; }

  /// Sprite sizes for Image::setNativeSize (the renderer registers those it makes).
  void registerSprite(const std::string& name, const glm::vec2& size);
  std::optional<glm::vec2> spriteSize(const std::string& name) const;

  // Canvases and world-placed widgets announce themselves when enabled.
  void addCanvas(Canvas& canvas);
  void addWorldAnchor(WorldAnchor& anchor);

 private:
  UiRoots roots();
  void layout(DrawList* draw = nullptr);
  void handle(const TouchEvent& e);
  PointerEvent eventFor(const Widget& w, const TouchEvent& e) const;
  void lose(int finger);
  void keys(const std::vector<Ref<Widget>>& onScreen);
  /// The d-pad's focus and the A button on it (UiFocus.cpp).
  void navigate(const std::vector<Ref<Widget>>& onScreen);
  /// Whether a finger on the button's centre would reach it now.
  bool reachable(const Button& button) const;

  struct Press {
    Ref<Widget> widget;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
  };

  World& world_;
  Input& input_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<WorldAnchor>> anchors_;
  std::map<int, Press> presses_;
  /// Buttons a key holds down.
  std::vector<Ref<Button>> keyHeld_;
  /// The button the d-pad's focus is on, and whether the A button holds it down.
  Ref<Button> focus_;
  bool focusPressed_ = false;
  std::map<std::string, glm::vec2> sprites_;
  UiLayout layout_;
  DrawList draw_;
};

}  // namespace engine::ui
