#pragma once
// The touch controls of one widget tree (the HUD, or the layout editor's copy of it) as a
// layout moves them: where the template put each one, how a layout is arranged on a canvas of
// a given size under the placement rules, and the objects moved, sized and faded to match.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/LayoutFit.h"
#include "gameplay/TouchLayout.h"

class TouchControlSet {
 public:
  /// Finds the controls and the fixed items below `root`; what is missing is named in `missing`.
  void bind(engine::GameObject& root, std::vector<std::string>& missing);
  bool bound() const { return bound_; }

  /// The layout as it is seen on this canvas: every control placed (a default one where the
  /// template puts it), carried over from the canvas it was made on, then inside the canvas and
  /// clear of the others and of the fixed items; a crowded layout is shrunk, and one that still
  /// does not fit gives way to the default layout.
  TouchLayout arrange(const TouchLayout& layout, const glm::vec2& canvas) const;
  /// Moves, sizes and fades the objects as an arranged layout says.
  void show(const TouchLayout& arranged, const glm::vec2& canvas) const;

  /// The fixed items first, then each shown control (the index of control i is in `at`, -1 for
  /// a hidden one); controls are movable.
  std::vector<FitBox> boxes(const TouchLayout& arranged, const glm::vec2& canvas,
                            std::array<int, kTouchControlCount>& at) const;
  /// A control's size at scale 1, and the smallest scale that keeps it a fair touch target.
  glm::vec2 size(int control) const { return controls_[control].size; }
  float minScale(int control) const;
  glm::vec2 defaultCenter(int control, const glm::vec2& canvas, bool mirrored) const;
  engine::GameObject* object(int control) const { return controls_[control].objects[0].get(); }

 private:
  struct Placed {
    engine::Ref<engine::GameObject> object;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{0.0f}, position{0.0f};
  };
  struct Control {
    std::vector<engine::Ref<engine::GameObject>> objects;
    glm::vec2 size{0.0f};
    Placed original;
  };
  static Placed record(engine::GameObject& o);
  static Placed mirror(const Placed& p);
  static void restore(const Placed& p);
  static FitBox boxOf(const Placed& p, const glm::vec2& canvas);
  bool arrangeOnce(TouchLayout& out, const glm::vec2& canvas) const;

  std::array<Control, kTouchControlCount> controls_;
  std::vector<Placed> fixed_;
  /// What belongs to the thumbs and changes sides with the mirror.
  std::vector<Placed> mirrored_;
  bool bound_ = false;
};

/// The size, in canvas units, of the canvas the object is drawn on, for the window as it is now.
glm::vec2 canvasSizeOf(const engine::GameObject& object);
