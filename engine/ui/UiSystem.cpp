/*
 * Keeps the canvases and world anchors, lays them out when fresh positions are needed, and routes
 * touches, keys and the d-pad to widgets. frameStart updates Input, handles the touch events in
 * turn, ends presses that lost their widget or finger, then runs the keys, the focus and the
 * widgets' own updates; lateFrame lays out again for the draw list. presses_ ties a finger to the
 * widget it went down on, so later moves and the lift go there wherever the finger is.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldAnchor.h"

namespace engine::ui {

UiSystem::UiSystem(World& world, Input& input) : world_(world), input_(input) {
  // Canvases enabled before this system existed announce nothing; pick them up once.
  for (Canvas* c : world.findObjectsOfType<Canvas>()) addCanvas(*c);
  for (WorldAnchor* a : world.findObjectsOfType<WorldAnchor>()) addWorldAnchor(*a);
}

// Adding a canvas twice changes nothing, and dead references are dropped on the way. A disabled
// canvas stays in the list; roots passes over it until it is enabled again.
void UiSystem::addCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::addWorldAnchor(WorldAnchor& anchor) {
  std::erase_if(anchors_, [](const Ref<WorldAnchor>& a) { return !a; });
  for (const Ref<WorldAnchor>& a : anchors_)
    if (a.get() == &anchor) return;
  anchors_.emplace_back(&anchor);
}

UiRoots UiSystem::roots() {
  UiRoots r;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another is drawn as part of it.
    if (GameObject* parent = c->gameObject().parent(); parent && parent->getComponentInParent<Canvas>()) continue;
    r.canvases.push_back(c);
  }
  // Lower orders paint first, and equal ones go by sequence. Orders 0, 10, 0 with sequences 5, 2,
  // 3 come out as sequences 3, 5, 2.
  std::stable_sort(r.canvases.begin(), r.canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().sequence() < b->gameObject().sequence();
  });
  for (const Ref<WorldAnchor>& ref : anchors_) {
    WorldAnchor* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    GameObject& o = a->gameObject();
    // The walk over that canvas reaches it already, so listing it here would lay it out twice.
    if (o.getComponentInParent<Canvas>()) continue;
    // Below another world-placed object it is drawn with that one.
    if (GameObject* parent = o.parent(); parent && parent->getComponentInParent<WorldAnchor>()) continue;
    r.freeObjects.push_back(&o);
  }
  return r;
}

// Refills layout_, so node pointers taken before this call must not be used after it.
void UiSystem::layout(DrawList* draw) {
  layout_.build(roots(), input_.screen(), world_.service<ScreenProjection>(), draw);
}

const DrawList& UiSystem::rebuildDrawList() {
  layout(&draw_);
  return draw_;
}

void UiSystem::lateFrame() { rebuildDrawList(); }

std::vector<Widget*> UiSystem::onScreenWidgets() {
  layout();
  std::vector<Widget*> out;
  for (const Ref<Widget>& w : layout_.widgets())
    if (Widget* p = w.get()) out.push_back(p);
  return out;
}

// Empty when the object is not in the fresh pass. Each call walks all the trees.
std::optional<Rect> UiSystem::rectOf(const GameObject& object) {
  layout();
  const UiNode* n = layout_.find(object);
  if (!n) return std::nullopt;
  return n->rect;
}

GameObject* UiSystem::hit(const glm::vec2& p) {
  layout();
  const UiNode* n = layout_.hit(p);
  return n ? n->object : nullptr;
}

bool UiSystem::isPointerOverUI(int finger) const { return input_.isPointerOverUI(finger); }

void UiSystem::registerSprite(const std::string& name, const glm::vec2& size) { sprites_[name] = size; }

std::optional<glm::vec2> UiSystem::spriteSize(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return std::nullopt;
  return it->second;
}

namespace {
/// The widget that takes touches landing on this object: its own or the nearest above it on
/// the same canvas.
Widget* handlerOf(GameObject& hit) {
  // A touch on a label inside a button climbs from the label to the button. Disabled widgets are
  // passed over, and the canvas object's own widgets are tried before the climb stops.
  for (GameObject* o = &hit; o; o = o->parent()) {
    for (Widget* w : o->getComponents<Widget>())
      if (w->enabled()) return w;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}
}  // namespace

// Reads the press as it stands, so it has to run before handle changes it: with last at (10, 10),
// a move to (13, 14) gives a delta of (3, 4). Without a press the event's own position is the
// press position.
PointerEvent UiSystem::eventFor(const Widget& w, const TouchEvent& e) const {
  PointerEvent p;
  p.finger = e.finger;
  p.position = e.position;
  if (auto it = presses_.find(e.finger); it != presses_.end()) {
    p.delta = e.position - it->second.last;
    p.pressPosition = it->second.pressPosition;
  } else {
    p.pressPosition = e.position;
  }
  if (const UiNode* n = layout_.find(w.gameObject())) {
    p.rect = n->rect;
    p.scale = n->scale;
  }
  return p;
}

// The entry goes before the widget is told, so a handler that comes back here finds the press
// already over. The reference is copied first because it would vanish with the entry.
void UiSystem::lose(int finger) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  Ref<Widget> w = it->second.widget;
  presses_.erase(it);
  if (Widget* widget = w.get()) widget->pointerLost(finger);
}

// Lays out anew for each event, since the handler of the one before may have changed the scene.
void UiSystem::handle(const TouchEvent& e) {
  layout();
  const UiNode* node = layout_.hit(e.position);
  Widget* target = node ? handlerOf(*node->object) : nullptr;
  // Any element hit counts as UI, even a plain image with no widget to take the touch.
  input_.setPointerOverUI(e.finger, node != nullptr, e.action == TouchAction::Down);

  if (e.action == TouchAction::Down) {
    lose(e.finger);  // a finger that comes down again without lifting ends its old press
    // A widget that is not interactable still stops the touch; nothing beneath it is tried.
    if (!target || !target->isInteractable()) return;
    PointerEvent p = eventFor(*target, e);
    presses_[e.finger] = Press{Ref<Widget>(target), e.position, e.position};
    target->pointerDown(p);
    return;
  }
  auto it = presses_.find(e.finger);
  if (it == presses_.end()) return;
  Widget* pressed = it->second.widget.get();
  if (!pressed || !pressed->isInteractable() || !layout_.find(pressed->gameObject()) ||
      e.action == TouchAction::Cancel) {
    lose(e.finger);
    return;
  }
  PointerEvent p = eventFor(*pressed, e);
  if (e.action == TouchAction::Move) {
    it->second.last = e.position;
    pressed->pointerMove(p);
  } else {
    // True only when the topmost handler under the lifting finger is the pressed widget itself, so
    // sliding off before lifting gives false.
    p.over = target == pressed;
    presses_.erase(it);
    pressed->pointerUp(p);
  }
}

// Uses the last layout without making a new one. Only the centre is tested: a button covered there
// is out of reach even if its edges show, while its own label on top does no harm.
bool UiSystem::reachable(const Button& button) const {
  const UiNode* own = layout_.find(button.gameObject());
  if (!own || !button.isInteractable()) return false;
  const UiNode* top = layout_.hit(own->rect.center());
  return top && handlerOf(*top->object) == &button;
}

void UiSystem::keys(const std::vector<Ref<Widget>>& onScreen) {
  // A button held by a key lets go without a click once it cannot be reached any more.
  std::erase_if(keyHeld_, [this](const Ref<Button>& ref) {
    Button* b = ref.get();
    if (b && b->isKeyHeld() && reachable(*b)) return false;
    if (b) b->keyLost();
    return true;
  });
  for (const Ref<Widget>& ref : onScreen) {
    auto* b = dynamic_cast<Button*>(ref.get());
    if (!b || b->keys.empty()) continue;
    // Down before up: a key tapped within one frame still presses and clicks.
    for (const std::string& key : b->keys) {
      // The isPressed test keeps a second key, or a key during a touch, from pressing the button
      // again.
      if (input_.keyDown(key) && !b->isPressed() && reachable(*b)) {
        keyHeld_.emplace_back(b);
        b->keyPress();
      }
      // Lifting any of the button's keys ends the hold, whichever one began it. The button is told
      // whether it can still be reached.
      if (input_.keyUp(key) && b->isKeyHeld()) {
        std::erase_if(keyHeld_, [b](const Ref<Button>& held) { return held.get() == b; });
        b->keyRelease(reachable(*b));
      }
    }
  }
}

void UiSystem::frameStart() {
  input_.update();
  // Handlers may queue more input; that belongs to the next frame, so this list stays put.
  const std::vector<TouchEvent> events = input_.touchEvents();
  for (const TouchEvent& e : events) handle(e);

  // The handlers may have moved or removed elements, so everything below works on a new pass.
  layout();
  for (const Touch& t : input_.touches()) {
    const bool changed = std::any_of(events.begin(), events.end(),
                                     [&t](const TouchEvent& e) { return e.finger == t.fingerId; });
    // A finger at rest has no event, but the UI may have moved under it.
    if (!changed) input_.setPointerOverUI(t.fingerId, layout_.hit(t.position) != nullptr, false);
  }
  // Presses whose widget went away, or whose finger did, end here.
  std::vector<int> lost;
  // Collected first and ended afterwards, because lose erases from the map this loop runs over.
  for (auto& [finger, press] : presses_) {
    const Widget* w = press.widget.get();
    if (!w || !w->isInteractable() || !layout_.find(w->gameObject()) || !input_.touch(finger)) lost.push_back(finger);
  }
  for (int finger : lost) lose(finger);

  // A copy, since a handler that asks for a layout refills the original list.
  const std::vector<Ref<Widget>> onScreen = layout_.widgets();
  keys(onScreen);
  navigate(onScreen);
  // Handlers run earlier in the frame may have disabled or destroyed a widget in the copy, so each
  // one is checked again.
  for (const Ref<Widget>& ref : onScreen)
    if (Widget* w = ref.get(); w && w->isActiveAndEnabled()) w->frameUpdate(input_);
}

}  // namespace engine::ui
