/*
 * Puts the scope picture up or away by comparing what each frame calls for with `scoped`. The
 * overlay and the HUD groups collected in onStart change only when that state flips, while the
 * gun's renderers are swept on each scoped frame. The ones switched off are remembered in
 * hiddenGun_, so that showGun turns on just those.
 */
#include "player/ScopeView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"

// The groups are gathered once, so a sibling added later is not faded. This object gets none
// itself, since that would fade the overlay, its child, along with the rest.
void ScopeView::onStart() {
  if (!player) player = world().findObjectOfType<FPSPlayer>();
  overlay_ = gameObject().findChild("Overlay");
  if (!overlay_) engine::logWarning("ScopeView on " + gameObject().name() + ": no child \"Overlay\"; no scope picture");
  // Each gets a group of its own, multiplied with any the object has, so nothing else's fading
  // is touched.
  if (engine::GameObject* parent = gameObject().parent())
    for (engine::GameObject* sibling : parent->children())
      if (sibling != &gameObject() && std::find(keepShown.begin(), keepShown.end(), sibling->name()) == keepShown.end())
        hudGroups_.emplace_back(&sibling->addComponent<engine::ui::CanvasGroup>());
  for (auto& other : alsoHidden)
    if (engine::GameObject* o = other.get()) hudGroups_.emplace_back(&o->addComponent<engine::ui::CanvasGroup>());
}

void ScopeView::onUpdate() {
  const FPSPlayer* body = player.get();
  const HeldWeapon weapon = body ? body->currentWeapon() : HeldWeapon();
  const bool want = body && body->zoomed && !body->isDead() && seenThroughScope(weapon);
  if (want != scoped) {
    scoped = want;
    if (engine::GameObject* o = overlay_.get()) o->setActive(want);
    showHud(!want);
  }
  if (scoped) {
    // Both guns share one list, so after a weapon change the old gun's renderers come back before
    // the new one's are collected.
    if (gunHidden_.get() != weapon.behavior()) showGun();
    hideGun(weapon.behavior());
    sway(world().time().deltaTime());
  } else if (!hiddenGun_.empty() || gunHidden_) {
    showGun();
  }
}

void ScopeView::onDisable() {
  // The HUD going away (pause, an end screen) gives the gun and the controls back.
  if (engine::GameObject* o = overlay_.get()) o->setActive(false);
  if (scoped) showHud(true);
  // Cleared so that the first update after being enabled again sees a change and raises the scope
  // anew if the player is still zoomed.
  scoped = false;
  showGun();
}

void ScopeView::hideGun(WeaponBehavior* weapon) {
  gunHidden_ = weapon;
  if (!weapon) return;
  // Every frame: the gun's own motions may switch a piece on again (a reload, a shot).
  for (engine::MeshRenderer* r : weapon->gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
    // A renderer that is already off was either listed on an earlier frame or switched off by
    // something else; listing the latter would make showGun turn it on.
    if (!r->enabled()) continue;
    r->setEnabled(false);
    hiddenGun_.emplace_back(r);
  }
}

void ScopeView::showGun() {
  for (auto& r : hiddenGun_)
    if (engine::MeshRenderer* renderer = r.get()) renderer->setEnabled(true);
  hiddenGun_.clear();
  gunHidden_ = nullptr;
}

void ScopeView::showHud(bool shown) {
  for (auto& g : hudGroups_)
    if (engine::ui::CanvasGroup* group = g.get()) {
      group->alpha = shown ? 1.f : 0.f;
      group->interactable = group->blocksRaycasts = shown;
    }
}

void ScopeView::sway(float dt) {
  engine::GameObject* o = overlay_.get();
  auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || !(dt > 0)) return;
  const FPSPlayer* body = player.get();
  const FPSRigidBodyWalker* walker = body ? body->FPSWalkerComponent.get() : nullptr;
  const float target = walker && walker->moving ? swayMoving : swayRest;
  // Closes the share 1 - e^(-3 dt) of the gap, so the pace does not depend on the frame rate: 0.1
  // s covers about 26%, taking 2.5 to about 4.2 on the way to 9.
  swayAmount_ += (target - swayAmount_) * (1 - std::exp(-dt * 3));
  // A slow figure of eight, like breathing behind the rifle.
  swayPhase_ = std::fmod(swayPhase_ + dt * 1.3f, 6.2831853f);
  // The vertical sine runs twice as fast as the horizontal one, which draws the eight. An amount
  // of 9 gives 9 units to each side and 5.4 up and down.
  rect->setAnchoredPosition(swayAmount_ * glm::vec2(std::sin(swayPhase_), 0.6f * std::sin(2 * swayPhase_)));
}

void ScopeView::reflect(engine::TypeBuilder<ScopeView>& t) {
  t.field("player", &ScopeView::player)
      .field("keepShown", &ScopeView::keepShown)
      .field("alsoHidden", &ScopeView::alsoHidden)
      .field("swayRest", &ScopeView::swayRest)
      .field("swayMoving", &ScopeView::swayMoving)
      .field("scoped", &ScopeView::scoped);
}
