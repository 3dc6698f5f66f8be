#pragma once
// The touch layout editor, opened from the pause menu and from the settings. Its stage is a copy
// of the HUD's controls: a finger drags one (to the nearest free place when the wanted one is
// taken, on a grid while snapping), two fingers pinch it bigger or smaller, and the toolbar sets
// the chosen one's size and opacity, mirrors the layout for the left hand, resets it, switches
// the left fire button on or off, picks one of three saved layouts, and exports or imports it as
// a text code through the clipboard. Every change is kept in the store at once.
//
// On the editor's screen, whose stage takes the touches that miss the toolbar.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "gameplay/SceneChecks.h"
#include "gameplay/TouchControlSet.h"

class LayoutEditor : public engine::ui::Widget {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  /// The copy of the HUD's controls, and the screen the editor was opened from (shown again
  /// when it closes).
  ObjectRef stage;
  ObjectRef returnTo;
  engine::Ref<engine::ui::RectTransform> toolbar;
  engine::Ref<engine::ui::RectTransform> selection;
  engine::Ref<engine::ui::Slider> sizeSlider;
  engine::Ref<engine::ui::Slider> opacitySlider;
  engine::Ref<engine::ui::Label> message;
  std::vector<ObjectRef> slotChosen;
  ObjectRef snapChosen;
  ObjectRef leftFireChosen;
  ObjectRef grid;
  /// Canvas units between the grid's lines.
  float gridStep = 32;

  /// The control chosen (a TouchControl), -1 for none.
  int selected = -1;
  bool snap = true;
  /// The saved layout being edited, 1..3.
  int slot = 1;

  void open();
  void close();
  void chooseSlot(int slot);
  void toggleSnap();
  void mirror();
  void resetLayout();
  void toggleLeftFire();
  void exportCode();
  void importCode();
  void moveBar();
  void onSizeChanged();
  void onOpacityChanged();
  /// The layout as the stage shows it.
  const TouchLayout& edited() const { return edit_; }

  void onUpdate() override;
  void pointerDown(const engine::ui::PointerEvent& e) override;
  void pointerMove(const engine::ui::PointerEvent& e) override;
  void pointerUp(const engine::ui::PointerEvent& e) override { pointerLost(e.finger); }
  void pointerLost(int finger) override;

  static void reflect(engine::TypeBuilder<LayoutEditor>& t);

 private:
  bool ready();
  void load();
  void commit();
  void refresh();
  void select(int control);
  void say(const std::string& text);
  int controlAt(const glm::vec2& p) const;
  void keepBarClear();
  /// Puts the chosen control at `center` with `scale`, or as near as the rules allow; false
  /// when nothing near is free.
  bool place(glm::vec2 center, float scale, float reach);
  void resize(float scale);

  TouchControlSet set_;
  TouchLayout edit_;
  glm::vec2 canvas_{0.0f};
  bool barAtTop_ = true;
  int dragFinger_ = -1, pinchFinger_ = -1;
  glm::vec2 grab_{0.0f};
  float pinchDistance_ = 0, pinchScale_ = 1;
  std::map<int, glm::vec2> fingers_;
  SceneChecks checks_;
};
