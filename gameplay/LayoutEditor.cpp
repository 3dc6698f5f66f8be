/*
 * Edits one saved layout on a stage of controls. The working copy is edit_: touches, sliders and
 * buttons change it, refresh draws it with the toolbar's marks, and commit writes it to the slot
 * and reads it back. Moves and sizes go through place, which tries them on a copy and takes them
 * only when a free spot is found. A drag or pinch is stored when its finger lifts, the other
 * changes at once. The stage must be bound first, so the toolbar's actions that change the layout
 * ask ready.
 */
#include "gameplay/LayoutEditor.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/LayoutCode.h"

namespace {
constexpr float kDragReach = 120;  // how far a drag looks for a free place round the finger
constexpr float kSizeReach = 240;  // a control growing by an edge moves off it
constexpr float kSwitchedOffAlpha = 0.3f;
constexpr float kSelectionMargin = 14;
const int kLeftFire = static_cast<int>(TouchControl::LeftFire);
}  // namespace

// Binds the stage on first use and keeps it. Missing controls are reported one by one, and whether
// the editor can work is then left to bound().
bool LayoutEditor::ready() {
  if (set_.bound()) return true;
  engine::GameObject* root = checks_.need(*this, stage, "stage", "open");
  if (!root) return false;
  std::vector<std::string> missing;
  set_.bind(*root, missing);
  for (const std::string& path : missing) checks_.report(*this, "the stage has no control " + path, "open");
  return set_.bound();
}

void LayoutEditor::open() {
  gameObject().setActive(true);
  // The screen behind is hidden even when the stage turns out unusable, so close must still be
  // called to bring it back.
  if (engine::GameObject* back = returnTo.get()) back->setActive(false);
  if (!ready()) return;
  if (engine::KeyValueStore* store = checks_.store(*this, "open")) slot = storedLayoutSlot(*store);
  load();
  say("Drag a control to move it, pinch it or use SIZE to resize it.");
}

void LayoutEditor::close() {
  // Stores the last edit before the earlier screen is shown again, so whatever reads the layout as
  // it comes back finds the final one.
  commit();
  if (engine::KeyValueStore* store = checks_.store(*this, "close")) store->save();
  dragFinger_ = pinchFinger_ = -1;
  gameObject().setActive(false);
  if (engine::GameObject* back = returnTo.get()) back->setActive(true);
}

void LayoutEditor::load() {
  engine::KeyValueStore* store = checks_.store(*this, "load");
  canvas_ = canvasSizeOf(gameObject());
  // Arranged for this canvas before it is shown, because the slot may have been saved on a screen
  // of another size. Without a store the default layout is edited.
  edit_ = set_.arrange(store ? storedLayout(*store, slot) : TouchLayout{}, canvas_);
  selected = -1;
  refresh();
}

// What is kept is the layout's code, so the stage goes on from what the code gives back: the
// stage, the HUD and an export of this slot all show one and the same layout.
void LayoutEditor::commit() {
  if (!set_.bound()) return;
  engine::KeyValueStore* store = checks_.store(*this, "commit");
  if (!store) return;
  storeLayout(*store, slot, edit_);
  store->setInt(kLayoutSlotKey, slot);
  // Reading back may shift a control by the code's rounding, so the result is arranged again
  // before it is drawn.
  edit_ = set_.arrange(storedLayout(*store, slot), canvas_);
  refresh();
}

void LayoutEditor::refresh() {
  set_.show(edit_, canvas_);
  // A control switched off stays on the stage, faint, where it would come back.
  for (int i = 0; i < kTouchControlCount; ++i)
    if (!edit_.controls[i].shown)
      if (engine::GameObject* o = set_.object(i))
        if (auto* group = o->getComponent<engine::ui::CanvasGroup>()) group->alpha = kSwitchedOffAlpha;
  // The marks count from 0 and the slots from 1: mark 0 belongs to layout 1.
  for (std::size_t i = 0; i < slotChosen.size(); ++i)
    if (engine::GameObject* mark = slotChosen[i].get()) mark->setActive(static_cast<int>(i) + 1 == slot);
  if (engine::GameObject* mark = snapChosen.get()) mark->setActive(snap);
  if (engine::GameObject* g = grid.get()) g->setActive(snap);
  if (engine::GameObject* mark = leftFireChosen.get()) mark->setActive(edit_[TouchControl::LeftFire].shown);
  if (selected >= 0) keepBarClear();
  if (engine::ui::RectTransform* r = selection.get()) {
    r->gameObject().setActive(selected >= 0);
    if (selected >= 0) {
      const ControlPlace& c = edit_.controls[selected];
      r->anchorMin = r->anchorMax = glm::vec2(0.0f);
      r->sizeDelta = set_.size(selected) * c.scale + glm::vec2(2 * kSelectionMargin);
      // With both anchors at zero the position is that of the pivot, so the pivot's offset from
      // the middle is added. A frame 100 wide with pivot x 0 round a control at 300 goes to 250.
      r->setAnchoredPosition(c.center + (r->pivot - glm::vec2(0.5f)) * r->sizeDelta);
    }
  }
  const float s = selected >= 0 ? edit_.controls[selected].scale : 1.0f;
  const float o = selected >= 0 ? edit_.controls[selected].opacity : 1.0f;
  const float low = selected >= 0 ? set_.minScale(selected) : 1.0f;
  // The sliders work on the control chosen: with none chosen they stand dimmed.
  for (engine::ui::Slider* slider : {sizeSlider.get(), opacitySlider.get()})
    if (engine::GameObject* box = slider ? slider->gameObject().parent() : nullptr) {
      auto* group = box->getComponent<engine::ui::CanvasGroup>();
      if (!group) group = &box->addComponent<engine::ui::CanvasGroup>();
      group->alpha = selected >= 0 ? 1.0f : 0.35f;
    }
  if (engine::ui::Slider* slider = sizeSlider.get()) {
    slider->interactable = selected >= 0;
    // Maps the control's own smallest size to 0 and the common largest to 1; onSizeChanged does
    // the reverse. Setting it without notifying keeps this redraw from counting as the player's
    // change. When the two sizes are equal there is no range to divide by.
    slider->setValueWithoutNotify(kMaxControlScale > low ? (s - low) / (kMaxControlScale - low) : 0.0f);
  }
  if (engine::ui::Slider* slider = opacitySlider.get()) {
    slider->interactable = selected >= 0;
    slider->setValueWithoutNotify((o - kMinControlOpacity) / (1.0f - kMinControlOpacity));
  }
}

void LayoutEditor::say(const std::string& text) {
  if (engine::ui::Label* l = message.get()) l->setText(text);
}

void LayoutEditor::select(int control) {
  selected = control;
  say(std::string(controlInfo(control).caption) + ": drag to move, pinch or SIZE to resize.");
  refresh();
}

// Gives the control under a point, or -1. Controls switched off are skipped, so the faint one on
// the stage cannot be picked up by touch.
int LayoutEditor::controlAt(const glm::vec2& p) const {
  // The last drawn is on top.
  for (int i = kTouchControlCount - 1; i >= 0; --i) {
    const ControlPlace& c = edit_.controls[i];
    const glm::vec2 half = set_.size(i) * c.scale * 0.5f;
    if (c.shown && std::abs(p.x - c.center.x) <= half.x && std::abs(p.y - c.center.y) <= half.y) return i;
  }
  return -1;
}

bool LayoutEditor::place(glm::vec2 center, float scale, float reach) {
  if (selected < 0 || !edit_.controls[selected].shown) return false;
  std::array<int, kTouchControlCount> at{};
  // The trial is a copy, so a refusal leaves the layout and the stage exactly as they were.
  TouchLayout trial = edit_;
  trial.controls[selected].center = center;
  trial.controls[selected].scale = std::clamp(scale, set_.minScale(selected), kMaxControlScale);
  std::vector<FitBox> boxes = set_.boxes(trial, canvas_, at);
  for (FitBox& b : boxes) b.movable = false;
  FitBox& mine = boxes[static_cast<std::size_t>(at[selected])];
  mine.movable = true;
  // Only the box at this index is moved; the others stay where they are and count as obstacles.
  // The box ends at the wanted centre if that is free, or else at the free point found within
  // reach.
  if (!nearestFree(boxes, static_cast<std::size_t>(at[selected]), canvas_, reach)) return false;
  trial.controls[selected].center = mine.center;
  edit_ = trial;
  refresh();
  return true;
}

// As near the size asked for as there is room for.
void LayoutEditor::resize(float scale) {
  if (selected < 0) return;
  const float from = edit_.controls[selected].scale;
  const glm::vec2 at = edit_.controls[selected].center;
  constexpr int kTries = 8;
  // Steps back from the wanted size towards the present one by eighths and stops at the first that
  // fits. From 1.0 to 1.8 it tries 1.8, 1.7 and so on down to 1.1; if none fits, nothing changes.
  // Each try starts from the same centre.
  for (int i = 0; i < kTries; ++i)
    if (place(at, scale + (from - scale) * static_cast<float>(i) / kTries, kSizeReach)) return;
}

void LayoutEditor::pointerDown(const engine::ui::PointerEvent& e) {
  fingers_[e.finger] = e.position;
  // The toolbar's own panel is not the stage: a touch there between its buttons moves nothing.
  if (engine::ui::RectTransform* bar = toolbar.get())
    if (auto* ui = world().system<engine::ui::UiSystem>())
      if (std::optional<engine::ui::Rect> r = ui->rectOf(bar->gameObject()); r && r->contains(e.position)) return;
  // The first finger on a control drags it, and the next one down pinches, wherever on the stage
  // it lands. A first finger on an empty spot starts nothing and leaves the choice as it was.
  if (dragFinger_ < 0) {
    const int hit = controlAt(e.position);
    if (hit < 0) return;
    select(hit);
    dragFinger_ = e.finger;
    // Keeps the distance from finger to centre, so the control does not jump under the finger.
    // Touched at 210 with its centre at 200, it keeps x at -10 and follows from there.
    grab_ = edit_.controls[hit].center - e.position;
  } else if (pinchFinger_ < 0 && selected >= 0) {
    pinchFinger_ = e.finger;
    pinchDistance_ = glm::length(e.position - fingers_[dragFinger_]);
    pinchScale_ = edit_.controls[selected].scale;
  }
}

void LayoutEditor::pointerMove(const engine::ui::PointerEvent& e) {
  fingers_[e.finger] = e.position;
  if (selected < 0) return;
  if (pinchFinger_ >= 0 && dragFinger_ >= 0) {
    const float d = glm::length(fingers_[pinchFinger_] - fingers_[dragFinger_]);
    // Measured from the start of the pinch, not from the last move, so steps that found no room do
    // not add up. Fingers going from 100 to 150 apart turn size 1.0 into 1.5. Fingers that began
    // almost together give no usable ratio and are ignored.
    if (pinchDistance_ > 1) resize(pinchScale_ * d / pinchDistance_);
    return;
  }
  if (e.finger != dragFinger_) return;
  glm::vec2 want = e.position + grab_;
  if (snap && gridStep > 0) want = glm::round(want / gridStep) * gridStep;
  place(want, edit_.controls[selected].scale, kDragReach);
}

void LayoutEditor::pointerLost(int finger) {
  fingers_.erase(finger);
  if (finger == pinchFinger_) {
    pinchFinger_ = -1;
    // The dragging finger and the control both may have moved during the pinch. Taking the offset
    // anew lets the drag go on without a jump.
    if (auto it = fingers_.find(dragFinger_); it != fingers_.end() && selected >= 0)
      grab_ = edit_.controls[selected].center - it->second;
    commit();
  } else if (finger == dragFinger_) {
    // Losing the dragging finger ends the pinch as well, since its distance was measured to that
    // finger. The one still down must be lifted and put down again to drag.
    dragFinger_ = pinchFinger_ = -1;
    commit();
  }
}

void LayoutEditor::onUpdate() {
  if (!set_.bound()) return;
  if (const glm::vec2 canvas = canvasSizeOf(gameObject()); canvas != canvas_) {
    canvas_ = canvas;
    edit_ = set_.arrange(edit_, canvas_);
    refresh();
  }
}

void LayoutEditor::chooseSlot(int chosen) {
  if (chosen < 1 || chosen > kLayoutSlots) {
    checks_.report(*this, "there are layouts 1 to 3, not " + std::to_string(chosen), "chooseSlot");
    return;
  }
  if (!ready()) return;
  // Must run while slot still names the old layout; after the change it would write the old
  // layout's places over the new slot.
  commit();
  slot = chosen;
  if (engine::KeyValueStore* store = checks_.store(*this, "chooseSlot")) {
    // commit has just stored the old number as the one in use, so the new one is written after it.
    store->setInt(kLayoutSlotKey, slot);
    store->save();
  }
  load();
  say("Layout " + std::to_string(slot) + " is in use.");
}

void LayoutEditor::toggleSnap() {
  // Nothing moves when snapping is switched on; a control goes to the grid at its next drag.
  snap = !snap;
  refresh();
}

void LayoutEditor::mirror() {
  if (!ready()) return;
  for (int i = 0; i < kTouchControlCount; ++i)
    if (controlInfo(i).mirrors) edit_.controls[i].center.x = canvas_.x - edit_.controls[i].center.x;
  edit_.mirrored = !edit_.mirrored;
  // Mirrored controls may land on those that stay put, so they are arranged again. On a canvas
  // 1920 wide, a centre at 1700 has gone to 220.
  edit_ = set_.arrange(edit_, canvas_);
  refresh();
  commit();
  say(edit_.mirrored ? "Mirrored for the left hand." : "Back to the right hand.");
}

void LayoutEditor::resetLayout() {
  if (!ready()) return;
  edit_ = set_.arrange(TouchLayout{}, canvas_);
  selected = -1;
  refresh();
  // This overwrites the saved slot, so the earlier layout is gone from it.
  commit();
  say("Layout " + std::to_string(slot) + " is back to the default.");
}

void LayoutEditor::toggleLeftFire() {
  if (!ready()) return;
  ControlPlace& left = edit_.controls[kLeftFire];
  if (left.shown) {
    left.shown = false;
    // A control that is off cannot be placed or resized, so it must not stay chosen.
    if (selected == kLeftFire) selected = -1;
    refresh();
    commit();
    say("The left fire button is off.");
    return;
  }
  // Both lines come before place, which works on the chosen control and refuses one that is not
  // shown.
  left.shown = true;
  selected = kLeftFire;
  // Width plus height as reach lets the search cover the whole screen from the default place. If
  // it still fails, the switch is undone and nothing is stored.
  if (!place(set_.defaultCenter(kLeftFire, canvas_, edit_.mirrored), left.scale, canvas_.x + canvas_.y)) {
    edit_.controls[kLeftFire].shown = false;
    selected = -1;
    refresh();
    say("There is no room left for the left fire button.");
    return;
  }
  commit();
  say("The left fire button is on: drag it where your left thumb wants it.");
}

void LayoutEditor::exportCode() {
  if (!ready()) return;
  // Brings the slot up to date first, as the text copied is the one in the store.
  commit();
  engine::KeyValueStore* store = checks_.store(*this, "exportCode");
  const std::string code = store ? store->getString(layoutKey(slot)) : encodeLayout(edit_);
  world().app().setClipboardText(code);
  say("Copied: " + code);
}

void LayoutEditor::importCode() {
  if (!ready()) return;
  const std::string text = world().app().clipboardText();
  std::string error;
  std::optional<TouchLayout> layout = decodeLayout(text, error);
  if (!layout) {
    engine::logWarning("a layout code from the clipboard was refused: " + error);
    say("Not a layout code (" + error + "); nothing changed.");
    return;
  }
  // The code may come from a screen of another size, so it is fitted to this one before it
  // replaces the current slot. A refused code never gets this far.
  edit_ = set_.arrange(*layout, canvas_);
  selected = -1;
  refresh();
  commit();
  say("Imported into layout " + std::to_string(slot) + ".");
}

// The bar steps to the other edge when it would hide the control being placed.
void LayoutEditor::keepBarClear() {
  engine::ui::RectTransform* bar = toolbar.get();
  auto* ui = world().system<engine::ui::UiSystem>();
  if (!bar || !ui || selected < 0) return;
  const std::optional<engine::ui::Rect> r = ui->rectOf(bar->gameObject());
  const ControlPlace& c = edit_.controls[selected];
  const glm::vec2 half = set_.size(selected) * c.scale * 0.5f;
  if (!r) return;
  // Tests the bar at a given height against the chosen control. On a canvas 1080 high, a bar
  // centred at 1040 would be at 40 on the other edge. It moves only if it is in the way here and
  // clear there, so it does not flip back and forth.
  const auto covers = [&](float barY) {
    return std::abs(r->center().x - c.center.x) < r->size.x * 0.5f + half.x &&
           std::abs(barY - c.center.y) < r->size.y * 0.5f + half.y;
  };
  // The bar's place at the other edge mirrors this one about the middle of the screen.
  if (covers(r->center().y) && !covers(canvas_.y - r->center().y)) moveBar();
}

void LayoutEditor::moveBar() {
  engine::ui::RectTransform* bar = checks_.need(*this, toolbar, "toolbar", "moveBar");
  if (!bar) return;
  barAtTop_ = !barAtTop_;
  const float y = barAtTop_ ? 1.0f : 0.0f;
  const glm::vec2 at = bar->anchoredPosition();
  // Anchors and pivot go to the new edge first, because the offset set next is measured from them.
  // The offset keeps its length and points inwards: -20 at the top becomes 20 at the bottom.
  bar->anchorMin.y = bar->anchorMax.y = bar->pivot.y = y;
  bar->setAnchoredPosition({at.x, barAtTop_ ? -std::abs(at.y) : std::abs(at.y)});
}

void LayoutEditor::onSizeChanged() {
  const engine::ui::Slider* slider = sizeSlider.get();
  if (!slider || selected < 0) return;
  const float low = set_.minScale(selected);
  resize(low + slider->value() * (kMaxControlScale - low));
  refresh();  // where there is no room to grow as far, the slider shows how far it did
  commit();
}

void LayoutEditor::onOpacityChanged() {
  const engine::ui::Slider* slider = opacitySlider.get();
  if (!slider || selected < 0) return;
  // Opacity takes no room, so unlike the size it needs no search for a free place.
  edit_.controls[selected].opacity = kMinControlOpacity + slider->value() * (1.0f - kMinControlOpacity);
  refresh();
  commit();
}

void LayoutEditor::reflect(engine::TypeBuilder<LayoutEditor>& t) {
  reflectWidget(t);
  t.field("stage", &LayoutEditor::stage)
      .field("returnTo", &LayoutEditor::returnTo)
      .field("toolbar", &LayoutEditor::toolbar)
      .field("selection", &LayoutEditor::selection)
      .field("sizeSlider", &LayoutEditor::sizeSlider)
      .field("opacitySlider", &LayoutEditor::opacitySlider)
      .field("message", &LayoutEditor::message)
      .field("slotChosen", &LayoutEditor::slotChosen)
      .field("snapChosen", &LayoutEditor::snapChosen)
      .field("leftFireChosen", &LayoutEditor::leftFireChosen)
      .field("grid", &LayoutEditor::grid)
      .field("gridStep", &LayoutEditor::gridStep)
      .field("selected", &LayoutEditor::selected)
      .field("snap", &LayoutEditor::snap)
      .field("slot", &LayoutEditor::slot)
      .method("open", &LayoutEditor::open)
      .method("close", &LayoutEditor::close)
      .method("chooseSlot", &LayoutEditor::chooseSlot)
      .method("toggleSnap", &LayoutEditor::toggleSnap)
      .method("mirror", &LayoutEditor::mirror)
      .method("resetLayout", &LayoutEditor::resetLayout)
      .method("toggleLeftFire", &LayoutEditor::toggleLeftFire)
      .method("exportCode", &LayoutEditor::exportCode)
      .method("importCode", &LayoutEditor::importCode)
      .method("moveBar", &LayoutEditor::moveBar)
      .method("onSizeChanged", &LayoutEditor::onSizeChanged)
      .method("onOpacityChanged", &LayoutEditor::onOpacityChanged);
}
