#pragma once
// Whether a screen fits, judged from what the UI would draw: the draw list of the loaded scene
// at a given window size, with the text measured in the game's own fonts. It reports
//  - text wider or taller than the panel it sits on (the nearest drawn ancestor), or the canvas;
//  - controls (buttons, sliders, sticks) outside the canvas;
//  - controls that stick out of a panel they partly cover;
//  - controls that overlap another control, or text that is not their own;
//  - captions on controls too small to read on a phone.
// Overlaps a screen means to have are named in an allow-list of "A|B" path pairs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace layout_check {

/// Window sizes a screen has to fit: the desktop reference and two phones (a tall 20:9 one and
/// a 16:9 one of an odd pixel count).
inline const std::vector<glm::vec2>& phoneAndDesktopSizes() {
  static const std::vector<glm::vec2> sizes{{1280, 720}, {2400, 1080}, {1334, 750}};
  return sizes;
}

inline std::string pathOf(const engine::GameObject* o) {
  std::string p;
  for (; o; o = o->parent()) p = p.empty() ? o->name() : o->name() + "/" + p;
  return p;
}

inline bool isWithin(const engine::GameObject* o, const engine::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

class LayoutChecker {
 public:
  /// Pairs of paths (either order) whose overlap is intended, and paths ignored altogether.
  std::set<std::string> allowedOverlaps;
  /// Slack in canvas units for rounding in the layout and the font.
  float slack = 0.5f;
  /// The smallest em size of a caption on a control, in canvas units (720 high): at 16 a capital
  /// is about 12 units, some 2 mm on a phone.
  float smallestCaption = 16.0f;

  /// Every problem of what the world shows with its window at `windowSize`, one line each.
  std::vector<std::string> check(engine::World& world, const glm::vec2& windowSize) {
    std::vector<std::string> out;
    auto* ui = world.system<engine::ui::UiSystem>();
    auto* input = world.system<engine::Input>();
    if (!ui || !input) return {"the world has no UI or no input"};
    const glm::vec2 before = input->screen().windowSize;
    input->screen().setWindowSize(windowSize);
    collect(*ui);
    input->screen().setWindowSize(before);
    const std::string where = " at " + size(windowSize);

    for (const Text& t : texts_) {
      const Box* panel = panelOf(t.object);
      const engine::ui::Rect room = panel ? panel->rect : canvasRect();
      const std::string on = panel ? pathOf(panel->object) : "the canvas";
      if (!inside(t.extent, room))
        out.push_back("text \"" + t.text + "\" of " + pathOf(t.object) + " (" + dims(t.extent) +
                      ") does not fit " + on + " (" + dims(room) + ")" + where);
    }
    for (const Box& c : controls_) {
      if (!inside(c.rect, canvasRect()))
        out.push_back("control " + pathOf(c.object) + " (" + dims(c.rect) + ") is outside the canvas (" +
                      dims(canvasRect()) + ")" + where);
      if (const Box* own = panelOf(c.object); own && !inside(c.rect, own->rect) && !allowed(c.object, own->object))
        out.push_back("control " + pathOf(c.object) + " (" + dims(c.rect) + ") sticks out of its panel " +
                      pathOf(own->object) + " (" + dims(own->rect) + ")" + where);
      for (const Box& p : boxes_) {
        if (isWithin(p.object, c.object) || isWithin(c.object, p.object) || fullScreen(p.rect)) continue;
        if (area(p.rect) <= area(c.rect) || !overlaps(c.rect, p.rect) || inside(c.rect, p.rect)) continue;
        if (allowed(c.object, p.object)) continue;
        out.push_back("control " + pathOf(c.object) + " (" + dims(c.rect) + ") sticks out of " +
                      pathOf(p.object) + " (" + dims(p.rect) + ")" + where);
      }
      for (const Box& d : controls_) {
        if (&d <= &c || !overlaps(c.rect, d.rect) || allowed(c.object, d.object)) continue;
        out.push_back("controls " + pathOf(c.object) + " (" + dims(c.rect) + ") and " + pathOf(d.object) + " (" +
                      dims(d.rect) + ") overlap" + where);
      }
      for (const Text& t : texts_) {
        if (isWithin(t.object, c.object) && t.fontSize < smallestCaption)
          out.push_back("caption \"" + t.text + "\" of " + pathOf(t.object) + " is " + number(t.fontSize) +
                        " units, under " + number(smallestCaption) + where);
        if (isWithin(t.object, c.object) || !overlaps(c.rect, t.extent) || allowed(c.object, t.object)) continue;
        out.push_back("control " + pathOf(c.object) + " (" + dims(c.rect) + ") covers the text \"" + t.text +
                      "\" of " + pathOf(t.object) + where);
      }
    }
    return out;
  }

 private:
  struct Box {
    const engine::GameObject* object = nullptr;
    engine::ui::Rect rect;
  };
  struct Text {
    const engine::GameObject* object = nullptr;
    std::string text;
    engine::ui::Rect extent;  // the glyphs' own box, not the label's
    float fontSize = 0.0f;
  };

  static const engine::Font& font(bool bold) {
    static std::unique_ptr<engine::Font> regular = engine::Font::load(engine::kDefaultFontPath);
    static std::unique_ptr<engine::Font> heavy = engine::Font::load(engine::kDefaultBoldFontPath);
    return bold ? *heavy : *regular;
  }

  void collect(engine::ui::UiSystem& ui) {
    boxes_.clear();
    texts_.clear();
    controls_.clear();
    const engine::ui::DrawList& list = ui.rebuildDrawList();
    canvas_ = list.canvasSize;
    // A full-screen picture (a dimmed backdrop, a loading cover) hides all painted before it.
    std::size_t first = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].kind == engine::ui::DrawItem::Kind::Rect && fullScreen(list.items[i].rect)) first = i;
    std::vector<engine::ui::Rect> clips;
    std::map<const engine::GameObject*, engine::ui::Rect> drawn;
    std::map<const engine::GameObject*, std::size_t> order;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const engine::ui::DrawItem& item = list.items[i];
      using Kind = engine::ui::DrawItem::Kind;
      if (item.kind == Kind::PushClip) {
        clips.push_back(clips.empty() ? item.rect : clips.back().intersect(item.rect));
        continue;
      }
      if (item.kind == Kind::PopClip) {
        if (!clips.empty()) clips.pop_back();
        continue;
      }
      const engine::GameObject* source = item.source.get();
      if (!source) continue;
      order.emplace(source, i);
      if (i < first) continue;
      if (item.kind == Kind::Rect) {
        engine::ui::Rect r = clips.empty() ? item.rect : clips.back().intersect(item.rect);
        if (r.size.x <= 0 || r.size.y <= 0) continue;
        drawn.emplace(source, r);
        boxes_.push_back({source, r});
      } else if (item.kind == Kind::Text && !item.text.empty()) {
        const glm::vec2 m = font(item.bold).measure(item.text, item.fontSize) + glm::vec2(2 * item.outlineWidth);
        const glm::vec2 a = engine::ui::anchorPoint(item.rect, item.alignment);
        const int column = static_cast<int>(item.alignment) % 3;  // left, centre, right
        const int row = static_cast<int>(item.alignment) / 3;     // top, middle, bottom
        const float x = column == 0 ? a.x : column == 1 ? a.x - m.x * 0.5f : a.x - m.x;
        const float y = row == 0 ? a.y - m.y : row == 1 ? a.y - m.y * 0.5f : a.y;
        engine::ui::Rect extent{{x, y}, m};
        if (!clips.empty()) {
          extent = clips.back().intersect(extent);
          if (extent.size.x <= 0 || extent.size.y <= 0) continue;
        }
        texts_.push_back({source, item.text, extent, item.fontSize});
      }
    }
    for (const engine::ui::Widget* w : ui.onScreenWidgets()) {
      const engine::GameObject* o = &w->gameObject();
      if (ignored(o) || paintedAt(o, order) < first) continue;
      auto it = drawn.find(o);
      // A widget whose own picture is not drawn although it has one is scrolled out of its list.
      const auto* picture = o->getComponent<engine::ui::Image>();
      if (it == drawn.end() && picture && picture->enabled() && picture->color.a > 0) continue;
      std::optional<engine::ui::Rect> r = it != drawn.end() ? std::optional(it->second) : ui.rectOf(*o);
      if (r && r->size.x > 0 && r->size.y > 0) controls_.push_back({o, *r});
    }
    panels_.clear();
    for (const Box& b : boxes_) panels_.emplace(b.object, &b);
  }

  /// Where a widget is painted: at its own picture, else at its first drawn part, else at its
  /// nearest drawn ancestor's.
  static std::size_t paintedAt(const engine::GameObject* o,
                               const std::map<const engine::GameObject*, std::size_t>& order) {
    std::size_t at = SIZE_MAX;
    for (const auto& [source, i] : order)
      if (isWithin(source, o)) at = std::min(at, i);
    for (const engine::GameObject* p = o; at == SIZE_MAX && p; p = p->parent())
      if (auto it = order.find(p); it != order.end()) at = it->second;
    return at == SIZE_MAX ? 0 : at;
  }

  const Box* panelOf(const engine::GameObject* o) const {
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) {
      auto it = panels_.find(p);
      if (it != panels_.end()) return it->second;
    }
    return nullptr;
  }

  bool ignored(const engine::GameObject* o) const {
    for (; o; o = o->parent())
      if (allowedOverlaps.count(pathOf(o))) return true;
    return false;
  }
  bool allowed(const engine::GameObject* a, const engine::GameObject* b) const {
    for (const engine::GameObject* x = a; x; x = x->parent())
      for (const engine::GameObject* y = b; y; y = y->parent())
        if (allowedOverlaps.count(pathOf(x) + "|" + pathOf(y)) || allowedOverlaps.count(pathOf(y) + "|" + pathOf(x)))
          return true;
    return false;
  }

  engine::ui::Rect canvasRect() const { return {{0, 0}, canvas_}; }
  bool fullScreen(const engine::ui::Rect& r) const { return inside(canvasRect(), r); }
  bool inside(const engine::ui::Rect& a, const engine::ui::Rect& room) const {
    return a.min.x >= room.min.x - slack && a.min.y >= room.min.y - slack && a.max().x <= room.max().x + slack &&
           a.max().y <= room.max().y + slack;
  }
  bool overlaps(const engine::ui::Rect& a, const engine::ui::Rect& b) const {
    return a.min.x < b.max().x - slack && b.min.x < a.max().x - slack && a.min.y < b.max().y - slack &&
           b.min.y < a.max().y - slack;
  }
  static float area(const engine::ui::Rect& r) { return r.size.x * r.size.y; }
  static std::string number(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  static std::string size(const glm::vec2& s) {
    char b[48];
    std::snprintf(b, sizeof b, "%gx%g", s.x, s.y);
    return b;
  }
  static std::string dims(const engine::ui::Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "%.0f..%.0f x %.0f..%.0f", r.min.x, r.max().x, r.min.y, r.max().y);
    return b;
  }

  glm::vec2 canvas_{1280, 720};
  std::vector<Box> boxes_;
  std::vector<Text> texts_;
  std::vector<Box> controls_;
  std::map<const engine::GameObject*, const Box*> panels_;
};

}  // namespace layout_check
