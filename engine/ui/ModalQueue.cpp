/*
 * Requests wait in a first-in, first-out deque, and advance() alone takes them out, both when a
 * request is queued and at frame start. Whether a panel is up is read from the panel's own state,
 * so closing one needs no call to the queue.
 */
#include "engine/ui/ModalQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ui {

namespace {
bool up(const GameObject* panel) { return panel && panel->activeInHierarchy() && !panel->isDestroying(); }

template <class T>
T* live(const Ref<T>& ref) {
  // An object already being destroyed counts as gone, even while the ref still finds it.
  T* target = ref.get();
  return target && !target->isDestroying() ? target : nullptr;
}

void runOpening(GameObject& panel, const std::function<void()>& open) {
  if (open) open();
  else panel.setActive(true);
}
}  // namespace

void ModalQueue::open(Component& owner, GameObject& panel, std::function<void()> open) {
  if (holds(panel)) return;
  waiting_.push_back({Ref<Component>(&owner), Ref<GameObject>(&panel), std::move(open)});
  advance();
}

bool ModalQueue::holds(const GameObject& panel) const {
  if (current() == &panel) return true;
  return std::any_of(waiting_.begin(), waiting_.end(), [&panel](const Request& r) { return r.panel == &panel; });
}

GameObject* ModalQueue::current() const {
  GameObject* panel = current_.get();
  return up(panel) ? panel : nullptr;
}

void ModalQueue::advance() {
  // An opening that asks for another panel only queues it; this loop gives it its turn.
  if (advancing_) return;
  advancing_ = true;
  // Dropped requests and openings that left their panel hidden both leave current() null, so the
  // loop moves on to the next request.
  while (!current() && !waiting_.empty()) {
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    Component* owner = live(next.owner);
    GameObject* panel = live(next.panel);
    if (!owner || !panel) continue;
    // Set before the opening runs, so an opening that shows the panel and then asks for it again
    // finds it held.
    current_ = panel;
    runOpening(*panel, next.open);
  }
  advancing_ = false;
}

void openModal(Component& owner, GameObject& panel, std::function<void()> open) {
  if (ModalQueue* queue = panel.world().system<ModalQueue>()) {
    queue->open(owner, panel, std::move(open));
    return;
  }
  runOpening(panel, open);
}

bool modalHolds(const GameObject& panel) {
  const ModalQueue* queue = panel.world().system<ModalQueue>();
  return queue && queue->holds(panel);
}

}  // namespace engine::ui
