/*
 * Moves a widget tree's touch controls in three stages. bind finds the objects and records their
 * rectangles as they stand, so it has to run before show changes them. arrange then works on
 * numbers alone: it carries a layout to the canvas, separates the boxes and shrinks them if
 * needed. show writes an arranged layout to the objects, taking the mirrored readouts from their
 * recorded rectangles, so repeated calls do not add up.
 */
#include "gameplay/TouchControlSet.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenSpace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
/// What the HUD keeps where it is: controls may not cover them.
const char* const kFixed[] = {"HudRoot/Pause", "HudRoot/Enemies", "HudRoot/BombBtn", "HintMenu/HintOpen", "Timer"};
/// The readouts above the thumbs, the radar over the stick's side and the still half of the
/// screen, which change sides.
const char* const kMirrored[] = {"HudRoot/HP", "HudRoot/Ammo", "HudRoot/Radar", "HudRoot/LeftHalf"};
// arrangeOnce makes up to nine tries with eight shrinks between them. From scale 1 the eighth
// shrink would give 0.43, so a control of scale 1 has reached its minScale by then.
constexpr int kShrinkSteps = 8;
constexpr float kShrink = 0.9f;
}  // namespace

// An object without a RectTransform keeps Placed's defaults, which boxOf reads as a zero-size box
// at the canvas centre and restore ignores.
TouchControlSet::Placed TouchControlSet::record(engine::GameObject& o) {
  Placed p;
  p.object = &o;
  if (auto* r = o.getComponent<engine::ui::RectTransform>()) {
    p.anchorMin = r->anchorMin;
    p.anchorMax = r->anchorMax;
    p.pivot = r->pivot;
    p.sizeDelta = r->sizeDelta;
    p.position = r->anchoredPosition();
  }
  return p;
}

// Reflects x only. The anchors trade places so that min stays below max: 0 to 0.4 becomes 0.6 to
// 1, pivot 0 becomes 1 and position 30 becomes -30.
TouchControlSet::Placed TouchControlSet::mirror(const Placed& p) {
  Placed m = p;
  m.anchorMin.x = 1 - p.anchorMax.x;
  m.anchorMax.x = 1 - p.anchorMin.x;
  m.pivot.x = 1 - p.pivot.x;
  m.position.x = -p.position.x;
  return m;
}

void TouchControlSet::restore(const Placed& p) {
  engine::GameObject* o = p.object.get();
  auto* r = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!r) return;
  r->anchorMin = p.anchorMin;
  r->anchorMax = p.anchorMax;
  r->pivot = p.pivot;
  r->sizeDelta = p.sizeDelta;
  r->setAnchoredPosition(p.position);
}

// Resolves anchors, pivot and offset to a centre and half size in canvas units. On a 1280 wide
// canvas, anchors and pivot at 1, width 100 and position -20 put the pivot at 1260 and the centre
// at 1210. The final false marks the box as one that may not be moved.
FitBox TouchControlSet::boxOf(const Placed& p, const glm::vec2& canvas) {
  const glm::vec2 size = (p.anchorMax - p.anchorMin) * canvas + p.sizeDelta;
  const glm::vec2 pivotAt = p.anchorMin * canvas + (p.anchorMax - p.anchorMin) * canvas * p.pivot + p.position;
  return {pivotAt + (glm::vec2(0.5f) - p.pivot) * size, size * 0.5f, false};
}

void TouchControlSet::bind(engine::GameObject& root, std::vector<std::string>& missing) {
  bound_ = true;
  for (int i = 0; i < kTouchControlCount; ++i) {
    Control& c = controls_[i];
    c.objects.clear();
    for (const char* path : {controlInfo(i).path, controlInfo(i).follower}) {
      if (!path) continue;
      engine::GameObject* o = root.findChild(path);
      if (!o || !o->getComponent<engine::ui::RectTransform>()) {
        missing.emplace_back(path);
        // The loop goes on after a miss, so `missing` lists every control path not found, while
        // one miss is enough to leave bound() false.
        bound_ = false;
        continue;
      }
      c.objects.emplace_back(o);
      // The first object found supplies the size and default place for the pair; a follower is
      // later put at the same centre.
      if (c.objects.size() == 1) {
        c.original = record(*o);
        c.size = c.original.sizeDelta;
      }
    }
  }
  // Fixed and mirrored items that are not found are skipped without being named in `missing`, and
  // they do not affect bound().
  fixed_.clear();
  mirrored_.clear();
  for (const char* path : kFixed)
    if (engine::GameObject* o = root.findChild(path)) fixed_.push_back(record(*o));
  for (const char* path : kMirrored)
    if (engine::GameObject* o = root.findChild(path)) mirrored_.push_back(record(*o));
}

float TouchControlSet::minScale(int control) const {
  const glm::vec2 s = controls_[control].size;
  const float side = std::min(s.x, s.y);
  // A shorter side of 120 gives 96 / 120 = 0.8, and one of 300 stops at 0.5. A side below 96 gives
  // 1, since the result may not exceed the default size.
  return side > 0 ? std::min(1.0f, std::max(0.5f, kMinTouchTarget / side)) : 1.0f;
}

glm::vec2 TouchControlSet::defaultCenter(int control, const glm::vec2& canvas, bool mirrored) const {
  const Placed& p = controls_[control].original;
  return boxOf(mirrored && controlInfo(control).mirrors ? mirror(p) : p, canvas).center;
}

std::vector<FitBox> TouchControlSet::boxes(const TouchLayout& arranged, const glm::vec2& canvas,
                                           std::array<int, kTouchControlCount>& at) const {
  std::vector<FitBox> out;
  for (const Placed& p : fixed_) out.push_back(boxOf(p, canvas));
  // A mirrored item whose anchors differ stretches with the canvas and is left out as an obstacle;
  // show still mirrors it.
  for (const Placed& p : mirrored_)
    if (p.anchorMin == p.anchorMax) out.push_back(boxOf(arranged.mirrored ? mirror(p) : p, canvas));
  for (int i = 0; i < kTouchControlCount; ++i) {
    const ControlPlace& c = arranged.controls[i];
    // Read before the push, the list's length is the index the control's box is about to get.
    at[i] = c.shown ? static_cast<int>(out.size()) : -1;
    if (c.shown) out.push_back({c.center, controls_[i].size * c.scale * 0.5f, true});
  }
  return out;
}

bool TouchControlSet::arrangeOnce(TouchLayout& out, const glm::vec2& canvas) const {
  std::array<int, kTouchControlCount> at{};
  for (int step = 0; step <= kShrinkSteps; ++step) {
    std::vector<FitBox> b = boxes(out, canvas, at);
    const bool fits = separate(b, canvas);
    // Centres are written back even after a failed try, so the next one starts from the moved
    // places with smaller boxes.
    for (int i = 0; i < kTouchControlCount; ++i)
      if (at[i] >= 0) out.controls[i].center = b[at[i]].center;
    if (fits) return true;
    for (int i = 0; i < kTouchControlCount; ++i)
      out.controls[i].scale = std::max(minScale(i), out.controls[i].scale * kShrink);
  }
  return false;
}

TouchLayout TouchControlSet::arrange(const TouchLayout& layout, const glm::vec2& canvas) const {
  TouchLayout out = layout;
  out.canvasWidth = canvas.x;
  for (int i = 0; i < kTouchControlCount; ++i) {
    ControlPlace& c = out.controls[i];
    c.scale = std::clamp(c.scale, minScale(i), kMaxControlScale);
    c.opacity = std::clamp(c.opacity, kMinControlOpacity, 1.0f);
    // A control at x 1180 on a 1280 wide layout is 100 from the right edge, so on a 1600 wide
    // canvas it goes to 1500; one at x 200 stays there.
    if (!c.placed) {
      c.center = defaultCenter(i, canvas, layout.mirrored);
    } else if (c.center.x > layout.canvasWidth * 0.5f) {
      // Each control keeps its distance to the nearer side of the screen.
      c.center.x = canvas.x - (layout.canvasWidth - c.center.x);
    }
    // The centres now belong to out.canvasWidth, so a later arrange on another canvas carries them
    // over instead of taking the defaults.
    c.placed = true;
  }
  if (arrangeOnce(out, canvas)) return out;
  // The fallback drops places, sizes and opacities but keeps the player's mirror and the left fire
  // button's visibility.
  TouchLayout fallback;
  fallback.mirrored = layout.mirrored;
  fallback.controls[static_cast<int>(TouchControl::LeftFire)].shown = layout[TouchControl::LeftFire].shown;
  // Ends the recursion: the second call receives exactly this fallback, compares equal and returns
  // its best attempt even if boxes still overlap.
  if (layout == fallback) return out;
  return arrange(fallback, canvas);
}

// Expects an arranged layout, whose centres are in this canvas's units. c.shown is not applied
// here.
void TouchControlSet::show(const TouchLayout& arranged, const glm::vec2& canvas) const {
  (void)canvas;
  for (int i = 0; i < kTouchControlCount; ++i) {
    const ControlPlace& c = arranged.controls[i];
    for (const engine::Ref<engine::GameObject>& ref : controls_[i].objects) {
      engine::GameObject* o = ref.get();
      if (!o) continue;
      auto* r = o->getComponent<engine::ui::RectTransform>();
      // With both anchors at the bottom-left corner, the anchored position is measured from the
      // same origin as c.center, and sizeDelta is the full size.
      r->anchorMin = r->anchorMax = glm::vec2(0.0f);
      // The position names the pivot, not the centre: pivot 1 on a width of 100 at scale 1.5 lies
      // 75 right of the centre.
      r->setAnchoredPosition(c.center + (r->pivot - glm::vec2(0.5f)) * r->sizeDelta * c.scale);
      o->transform().setLocalScale(glm::vec3(c.scale, c.scale, 1.0f));
      auto* group = o->getComponent<engine::ui::CanvasGroup>();
      if (!group) group = &o->addComponent<engine::ui::CanvasGroup>();
      group->alpha = c.opacity;
    }
  }
  for (const Placed& p : mirrored_) restore(arranged.mirrored ? mirror(p) : p);
}

// The walk goes on to the root and keeps the last canvas it meets, so the outermost one counts.
// Without an input system or a canvas, 1280 by 720 stands in for the window or the reference.
glm::vec2 canvasSizeOf(const engine::GameObject& object) {
  const engine::ui::Canvas* canvas = nullptr;
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->getComponent<engine::ui::Canvas>()) canvas = c;
  const auto* input = object.world().system<engine::Input>();
  const glm::vec2 window = input ? input->screen().windowSize : glm::vec2(1280, 720);
  const glm::vec2 reference = canvas ? canvas->referenceResolution : glm::vec2(1280, 720);
  const float match = canvas ? canvas->matchWidthOrHeight : 1.0f;
  return window / engine::canvasScale(window, reference, match);
}
