/*
 * Turns the widget trees into a flat list of nodes in canvas units, parents before children. build
 * starts a walk at each root; for every object, walk gathers its parts, places it inside its
 * parent, records a node, emits draw items when a list was given, and goes on to the children. hit
 * reads the nodes backwards, so what is painted last is touched first. The nodes describe the
 * scene at the time of the build, so after a change callers have to build again before they ask.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/ScreenSpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldAnchor.h"

namespace engine::ui {

namespace {

// The part a component plays in the layout, the first of these it is; found once per concrete
// type, since the pass visits every element several times a frame.
enum class Part : signed char { Unknown = -1, Rect, Image, Label, Group, Layout, Anchor, Mask, Button, Widget, Other };

// Button has to be tested before Widget, since a button is a widget too. The other way round Parts
// would never fill its button, and the state tint and focus outline would be lost.
Part partOf(const Component& c) {
  if (dynamic_cast<const RectTransform*>(&c)) return Part::Rect;
  if (dynamic_cast<const Image*>(&c)) return Part::Image;
  if (dynamic_cast<const Label*>(&c)) return Part::Label;
  if (dynamic_cast<const CanvasGroup*>(&c)) return Part::Group;
  if (dynamic_cast<const LayoutGroup*>(&c)) return Part::Layout;
  if (dynamic_cast<const WorldAnchor*>(&c)) return Part::Anchor;
  if (dynamic_cast<const RectMask*>(&c)) return Part::Mask;
  if (dynamic_cast<const Button*>(&c)) return Part::Button;
  if (dynamic_cast<const Widget*>(&c)) return Part::Widget;
  return Part::Other;
}

}  // namespace

// What one element is made of, found in one look over its components.
struct UiLayout::Parts {
  // These pointers are borrowed from the object's components. Where there is room for one, the
  // first component of that kind wins.
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  Label* label = nullptr;
  Button* button = nullptr;
  // The first enabled widget of any kind, buttons included.
  Widget* widget = nullptr;
  LayoutGroup* layout = nullptr;
  WorldAnchor* anchor = nullptr;
  bool mask = false;
  // Kept in component order; walk applies them one after another.
  std::vector<CanvasGroup*> groups;

  // partBySlot outlives the pass and maps a type's slot to its Part. If slot 7 turns up while the
  // table has 3 entries, it grows to 8, entries 3 to 7 start as Unknown, and entry 7 is then found
  // by casting. Later components of that type only read it.
  Parts(const GameObject& o, std::vector<signed char>& partBySlot) {
    for (const auto& owned : o.components()) {
      Component* c = owned.get();
      if (c->isDestroying()) continue;
      Part part = Part::Unknown;
      const int slot = c->typeSlot();
      if (slot >= 0) {
        const auto at = static_cast<std::size_t>(slot);
        if (at >= partBySlot.size()) partBySlot.resize(at + 1, static_cast<signed char>(Part::Unknown));
        if (partBySlot[at] < 0) partBySlot[at] = static_cast<signed char>(partOf(*c));
        part = static_cast<Part>(partBySlot[at]);
      } else {
        // A type without a slot has no place in the table, so it is found by casting each time.
        part = partOf(*c);
      }
      // Taken before the enabled check below, so a disabled RectTransform still places its
      // element.
      if (part == Part::Rect) {
        rect = rect ? rect : static_cast<RectTransform*>(c);
        continue;
      }
      if (!c->enabled()) continue;
      switch (part) {
        case Part::Image: image = image ? image : static_cast<Image*>(c); break;
        case Part::Label: label = label ? label : static_cast<Label*>(c); break;
        case Part::Group: groups.push_back(static_cast<CanvasGroup*>(c)); break;
        case Part::Layout: layout = layout ? layout : static_cast<LayoutGroup*>(c); break;
        case Part::Anchor: anchor = anchor ? anchor : static_cast<WorldAnchor*>(c); break;
        case Part::Mask: mask = true; break;
        case Part::Button:
          // The two are filled separately: with another widget ahead of this button, widget is
          // that one and button is this one.
          button = button ? button : static_cast<Button*>(c);
          widget = widget ? widget : static_cast<Widget*>(c);
          break;
        case Part::Widget: widget = widget ? widget : static_cast<Widget*>(c); break;
        default: break;
      }
    }
  }
};

namespace {
// For origin (100, 100), scale (-1, 1), localMin (0, 0) and localSize (50, 20) the corners are
// (100, 100) and (50, 120), which gives min (50, 100) and size (50, 20).
Rect toRect(const glm::vec2& origin, const glm::vec2& scale, const glm::vec2& localMin, const glm::vec2& localSize) {
  // A negative scale mirrors the element; its rectangle stays the same area.
  const glm::vec2 a = origin + scale * localMin;
  const glm::vec2 b = origin + scale * (localMin + localSize);
  return {glm::min(a, b), glm::abs(b - a)};
}
}  // namespace

// A null draw gives the nodes and widgets only. Free objects are walked before the canvases, so
// the canvases paint over them and are hit first.
void UiLayout::build(const UiRoots& roots, const ScreenSpace& screen, const ScreenProjection* projection,
                     DrawList* draw) {
  nodes_.clear();
  widgets_.clear();
  projection_ = projection;
  draw_ = draw;
  const glm::vec2 canvasSize = screen.canvasSize();
  if (draw_) {
    draw_->items.clear();
    draw_->canvasSize = canvasSize;
    draw_->pointsPerUnit = screen.pointsPerUnit();
  }
  // The whole screen as a parent, one local unit to one canvas unit. Free objects are walked as
  // non-roots, so place runs for them and applies their WorldAnchor.
  const Place whole{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), canvasSize};
  for (GameObject* o : roots.freeObjects) walk(*o, whole, State{}, false);
  for (Canvas* c : roots.canvases) {
    // A canvas of its own reference resolution still counts in the screen's canvas units.
    const float own = canvasScale(screen.windowSize, c->referenceResolution, c->matchWidthOrHeight);
    // With own 1, pointsPerUnit 2 and a window 800 wide, k is 0.5 and the local width 800. That
    // covers 400 canvas units, the same as 800 / 2.
    const float k = own / screen.pointsPerUnit();
    const Place p{glm::vec2(0.0f), glm::vec2(k), glm::vec2(0.0f), screen.windowSize / own};
    walk(c->gameObject(), p, State{}, true);
  }
  // The list belongs to the caller, so the pointer is not kept past the pass.
  draw_ = nullptr;
}

// With a parent of 800 by 600 from (0, 0), anchors and pivot at 0.5, sizeDelta (200, 100), no
// offset and scale 1, lo and hi are both (400, 300). The size is (200, 100), localMin (-100, -50)
// and the origin (400, 300), so the element covers 300 to 500 across. An empty result makes walk
// leave out the element and everything below it.
std::optional<UiLayout::Place> UiLayout::place(GameObject& o, const Parts& parts, const Place& parent) const {
  const RectTransform* rt = parts.rect;
  // Without a RectTransform an element fills its parent (a grouping object).
  const glm::vec2 anchorMin = rt ? rt->anchorMin : glm::vec2(0.0f);
  const glm::vec2 anchorMax = rt ? rt->anchorMax : glm::vec2(1.0f);
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  const glm::vec2 sizeDelta = rt ? rt->sizeDelta : glm::vec2(0.0f);
  const glm::vec3& lp = o.transform().localPosition();
  const glm::vec3& ls = o.transform().localScale();

  const glm::vec2 lo = parent.localMin + anchorMin * parent.localSize;
  const glm::vec2 hi = parent.localMin + anchorMax * parent.localSize;
  // sizeDelta is added to the span between the anchors: a span of 800 with -20 gives 780, and with
  // -900 it stops at 0 instead of turning negative.
  const glm::vec2 size = glm::max(hi - lo + sizeDelta, glm::vec2(0.0f));
  Place p;
  p.scale = parent.scale * glm::vec2(ls.x, ls.y);
  p.localSize = size;
  p.localMin = -pivot * size;
  // Only the parent's scale is used here, so an element's own scale grows it around its pivot
  // without moving the pivot.
  p.origin = parent.origin + parent.scale * (lo + (hi - lo) * pivot + glm::vec2(lp.x, lp.y));

  if (const WorldAnchor* wa = parts.anchor) {
    if (!projection_ || !projection_->worldToCanvas) return std::nullopt;
    const GameObject* target = wa->target ? wa->target.get() : &o;
    const glm::vec3 s = projection_->worldToCanvas(target->transform().position() + wa->worldOffset);
    // Written as a negated comparison so that a NaN depth is turned away too.
    if (!(s.z > 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) return std::nullopt;
    // Only the origin is replaced; size and scale stay as worked out above. The offset is in
    // canvas units and is not scaled.
    p.origin = glm::vec2(s.x, s.y) + wa->screenOffset;
  }
  return p;
}

// The state is passed by value, so what an element changes reaches its descendants but not its
// siblings.
void UiLayout::walk(GameObject& o, const Place& parent, State s, bool root) {
  if (!o.activeInHierarchy()) return;
  const Parts parts(o, partBySlot_);
  // Has to come before place, which reads the RectTransform that fit is handed.
  if (!root && parts.layout && parts.rect) parts.layout->fit(*parts.rect);
  // A root canvas takes the place build gave it; its own RectTransform is not applied.
  std::optional<Place> placed = root ? std::optional<Place>(parent) : place(o, parts, parent);
  if (!placed) return;
  const Place& p = *placed;

  // Alpha multiplies down the tree: a group of 0.8 below 0.5 gives 0.4, or 0.8 if it ignores its
  // parents. Ignoring them resets only these three values, not the tint or the clip.
  for (const CanvasGroup* g : parts.groups) {
    if (g->ignoreParentGroups) {
      s.alpha = 1;
      s.interactable = s.blocks = true;
    }
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocks = s.blocks && g->blocksRaycasts;
  }
  // Comes after the groups, because the tint depends on whether they leave the button
  // interactable. It carries on to the children, so a label inside the button is tinted too.
  if (parts.button) s.tint *= parts.button->stateTint(s.interactable);

  UiNode node;
  node.object = &o;
  node.rect = toRect(p.origin, p.scale, p.localMin, p.localSize);
  node.scale = p.scale;
  node.alpha = s.alpha;
  node.clip = s.clip;
  // Opacity plays no part: an element faded to 0 still catches touches unless a group stops it.
  const bool graphicCatches = (parts.image && parts.image->raycastTarget) || (parts.label && parts.label->raycastTarget);
  // A widget with nothing to show still catches touches on its rectangle (an invisible pad).
  node.hittable = s.blocks && (graphicCatches || (parts.widget && !parts.image && !parts.label));
  nodes_.push_back(node);
  if (parts.widget) widgets_.emplace_back(parts.widget);
  if (draw_) emit(o, parts, node, s);

  // Runs before the children are walked, so they are placed with whatever arrange has set.
  if (parts.layout) parts.layout->arrange(p.localSize);
  if (parts.mask) {
    // The node already has its clip from above, so a mask cuts its children but not itself. Nested
    // masks narrow each other through the intersection.
    s.clip = s.clip ? s.clip->intersect(node.rect) : node.rect;
    if (draw_) {
      DrawItem clip;
      clip.kind = DrawItem::Kind::PushClip;
      clip.rect = *s.clip;
      clip.source.reset(&o);
      draw_->items.push_back(std::move(clip));
    }
  }
  // Children may be added while a pass runs (never by the pass itself); index, not iterators.
  for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], p, s, false);
  // Tests the same two conditions as the push, which keeps the clips in the list paired.
  if (parts.mask && draw_) {
    DrawItem pop;
    pop.kind = DrawItem::Kind::PopClip;
    pop.source.reset(&o);
    draw_->items.push_back(std::move(pop));
  }
}

void UiLayout::outline(GameObject& o, const Rect& r, glm::vec4 color, float alpha) {
  // Four bars just outside the rectangle, so the focus never covers what the button shows.
  constexpr float kWidth = 4;
  color.a *= alpha;
  if (!(color.a > 0)) return;
  // A rectangle at (10, 10) of size (100, 40) gives lo (6, 6) and size (108, 48). The second bar
  // then starts at y = 50, just where the rectangle ends.
  const glm::vec2 lo = r.min - glm::vec2(kWidth), size = r.size + glm::vec2(2 * kWidth);
  const Rect bars[] = {{lo, {size.x, kWidth}}, {{lo.x, lo.y + size.y - kWidth}, {size.x, kWidth}},
                       {lo, {kWidth, size.y}}, {{lo.x + size.x - kWidth, lo.y}, {kWidth, size.y}}};
  for (const Rect& bar : bars) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.rect = bar;
    item.color = color;
    item.source.reset(&o);
    draw_->items.push_back(std::move(item));
  }
}

// The order is the paint order within one element: image, focus outline, then text on top.
void UiLayout::emit(GameObject& o, const Parts& parts, const UiNode& node, const State& s) {
  if (const Image* image = parts.image) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.rect = node.rect;
    item.color = toVec(image->color) * s.tint;
    item.color.a *= s.alpha;
    item.sprite = image->sprite.name;
    item.uv = image->uvRect;
    item.fillMethod = image->fillMethod;
    item.fillAmount = image->fillAmount();
    item.fillOrigin = image->fillOrigin;
    item.fillClockwise = image->fillClockwise;
    item.source.reset(&o);
    // An image without opacity or area is left out of the list, but its node remains.
    if (item.color.a > 0 && node.rect.size.x > 0 && node.rect.size.y > 0) draw_->items.push_back(std::move(item));
  }
  if (parts.button && parts.button->focused) outline(o, node.rect, toVec(parts.button->focusColor), s.alpha);
  if (const Label* label = parts.label; label && !label->text.empty()) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = node.rect;
    item.color = toVec(label->color) * s.tint;
    item.color.a *= s.alpha;
    item.text = label->text;
    // Text takes its size from the vertical scale alone. The absolute value keeps a mirrored
    // element readable: 20 at a scale of -1.5 gives 30.
    item.fontSize = label->fontSize * std::abs(node.scale.y);
    item.alignment = label->alignment;
    item.bold = label->bold;
    item.outlineWidth = label->outlineWidth * std::abs(node.scale.y);
    item.outlineColor = toVec(label->outlineColor) * s.tint;
    item.outlineColor.a *= s.alpha;
    item.source.reset(&o);
    if (item.color.a > 0 && item.fontSize > 0) draw_->items.push_back(std::move(item));
  }
}

// A point inside an element but outside the masks above it does not count. The pointer leads into
// nodes_, so the next build ends it.
const UiNode* UiLayout::hit(const glm::vec2& p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->hittable && it->rect.contains(p) && (!it->clip || it->clip->contains(p))) return &*it;
  return nullptr;
}

// Null for an object the last pass did not reach, such as an inactive one or one whose anchor
// could not be projected.
const UiNode* UiLayout::find(const GameObject& object) const {
  for (const UiNode& n : nodes_)
    if (n.object == &object) return &n;
  return nullptr;
}

}  // namespace engine::ui
