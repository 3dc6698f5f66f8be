#pragma once
// Modal panels one at a time. A panel asked for while another modal panel is up waits its turn,
// in the order asked, and opens once the one before it has closed: hidden in any way, or
// destroyed. The queue belongs to the world, not to a scene, so panels of every scene share it
// and one kept across scene changes keeps its turn; a waiting panel that is destroyed, or whose
// owner is, is dropped.
//
//   openModal(*this, *welcome);                        // shows the panel when its turn comes
//   openModal(*this, *offerPanel, [this] { open(); });  // or runs the owner's own opening
//
// The opening must show the panel (if it decides not to, the next one opens). Asking for a
// panel that is up or already waiting changes nothing. A panel's closing is noticed when the
// queue is next asked and at the start of every frame, after the UI has handled its touches, so
// a panel closed by a button gives way to the next within the same frame.
#include <deque>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class ModalQueue : public System {
 public:
  /// Opens `panel` now if no modal panel is up, else when its turn comes; `open` (showing the
  /// panel when empty) runs only while `owner` exists.
  void open(Component& owner, GameObject& panel, std::function<void()> open = {});
  /// The panel is up, or waiting its turn.
  bool holds(const GameObject& panel) const;
  /// The modal panel on screen, or null.
  GameObject* current() const;

  void frameStart() override { advance(); }

 private:
  struct Request {
    Ref<Component> owner;
    Ref<GameObject> panel;
    std::function<void()> open;
  };
  /// While nothing is up, opens the next request whose panel and owner still exist.
  void advance();

  Ref<GameObject> current_;
  std::deque<Request> waiting_;
  bool advancing_ = false;
};

/// The game's usual call: the queue of the panel's world, installed with the UI layer. A world
/// without one (no UI layer) has nothing to queue behind, so the panel opens at once.
void openModal(Component& owner, GameObject& panel, std::function<void()> open = {});
/// The panel is up or waiting in its world's queue.
bool modalHolds(const GameObject& panel);

}  // namespace engine::ui
