/*
 * Holds two layouts: the one read from the store, and the one arranged from it for the current
 * canvas. Enabling the component loads and shows it, and an update arranges it again only when the
 * canvas size has changed. followFire comes last in both, as it reads the arranged result.
 */
#include "gameplay/HudLayout.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"

void HudLayout::applyStored() {
  if (!set_.bound()) {
    engine::GameObject* hud = gameObject().parent();
    std::vector<std::string> missing;
    if (hud) set_.bind(*hud, missing);
    for (const std::string& path : missing) checks_.report(*this, "the HUD has no control " + path, "applyStored");
    if (!set_.bound()) return;
  }
  // Without a store the layout already held stays in use.
  if (engine::KeyValueStore* store = checks_.store(*this, "applyStored"))
    layout_ = storedLayout(*store, storedLayoutSlot(*store));
  canvas_ = canvasSizeOf(gameObject());
  arranged_ = set_.arrange(layout_, canvas_);
  set_.show(arranged_, canvas_);
  followFire();
}

void HudLayout::onUpdate() {
  if (!set_.bound()) return;
  const glm::vec2 canvas = canvasSizeOf(gameObject());
  if (canvas != canvas_) {
    canvas_ = canvas;
    // Starts from the stored layout, so places shifted to fit one screen do not carry over to the
    // next.
    arranged_ = set_.arrange(layout_, canvas_);
    set_.show(arranged_, canvas_);
  }
  followFire();
}

// The fire button shows in manual fire and hides in automatic fire; the left one goes with it.
void HudLayout::followFire() {
  engine::GameObject* fire = set_.object(static_cast<int>(TouchControl::Fire));
  engine::GameObject* left = set_.object(static_cast<int>(TouchControl::LeftFire));
  if (!fire || !left) return;
  const bool want = arranged_[TouchControl::LeftFire].shown && fire->activeSelf();
  if (left->activeSelf() != want) left->setActive(want);
}

void HudLayout::fireReleased() {
  // A hidden button is passed over, so a press left on it cannot keep the gun firing.
  for (TouchControl c : {TouchControl::Fire, TouchControl::LeftFire})
    if (engine::GameObject* o = set_.object(static_cast<int>(c)); o && o->activeInHierarchy())
      if (auto* button = o->getComponent<engine::ui::Button>(); button && button->isPressed()) return;
  if (GameController* gc = GameController::instance.get()) gc->onFireBtnUp();
}

void HudLayout::reflect(engine::TypeBuilder<HudLayout>& t) {
  t.method("applyStored", &HudLayout::applyStored).method("fireReleased", &HudLayout::fireReleased);
}
