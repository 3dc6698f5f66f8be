/*
 * Keeps two displays of one entry that change independently. The buy, select and selected controls
 * are set from the store on each enable; the preview and the image's alpha follow the centred
 * index that the list sends through setUpNewIndex. A fade starts only while the entry is active,
 * so a centring that arrives earlier is remembered in centred_ and fadePending_ and started by
 * onEnable.
 */
#include "frontend/WeaponSelectionBtnController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunCatalogue.h"

namespace {
constexpr float kCentredAlpha = 0.9f;
constexpr float kSideAlpha = 0.5f;
constexpr float kFadeRate = 1.0f;  // alpha per second
}  // namespace

std::optional<int> WeaponSelectionBtnController::gun() const { return gunOfEntry(isSniper, gunIndex); }

bool WeaponSelectionBtnController::owned(const engine::KeyValueStore& store) const {
  return gunPrice == 0 || store.getInt(gunBoughtKey(ownershipGun()), 0) != 0;
}

bool WeaponSelectionBtnController::buyShown() const {
  const engine::GameObject* buy = buyObj.get();
  return buy && buy->activeSelf();
}

void WeaponSelectionBtnController::showSelected(bool selected) {
  checks_.setActive(*this, selectButton, !selected, "selectButton", "marking the selection");
  checks_.setActive(*this, selectedText, selected, "selectedText", "marking the selection");
}

void WeaponSelectionBtnController::onEnable() {
  if (fadePending_) startFade();
  engine::KeyValueStore* store = checks_.store(*this, "showing a gun entry");
  if (!store) return;
  const bool bought = owned(*store);
  checks_.setActive(*this, buyObj, !bought, "buyObj", "showing a gun entry");
  if (!bought) {
    checks_.setActive(*this, selectButton, false, "selectButton", "showing a gun entry");
    checks_.setActive(*this, selectedText, false, "selectedText", "showing a gun entry");
    return;
  }
  showSelected(store->getInt("SelectedGunIndex", -1) == ownershipGun());
}

// The preview is hidden here separately from the entry. The list's onEnable sends setUpNewIndex
// again, which brings the centred entry's preview back.
void WeaponSelectionBtnController::onDisable() {
  if (engine::GameObject* model = gun3D.get()) model->setActive(false);
}

void WeaponSelectionBtnController::setUpNewIndex(int index) {
  centred_ = gunIndex == index;
  checks_.setActive(*this, gun3D, centred_, "gun3D", "centring an entry");
  fadePending_ = true;
  if (gameObject().activeInHierarchy()) startFade();
}

void WeaponSelectionBtnController::startFade() {
  fadePending_ = false;
  // An earlier fade still running would write the same alpha each frame and fight the new one.
  stopRoutine(fade_);
  fade_ = centred_ ? startRoutine(fade(kSideAlpha, kCentredAlpha, kFadeRate))
                   : startRoutine(fade(kCentredAlpha, kSideAlpha, kFadeRate));
}

// The first pass writes the start value at once, and 0.5 to 0.9 at 1 per second then takes about
// 0.4 seconds. min and max clamp to the exact end value, so the == test does end the loop. The
// image is fetched anew on each pass, since it may go away during the wait.
engine::Routine WeaponSelectionBtnController::fade(float from, float to, float rate) {
  float alpha = from;
  while (engine::ui::Image* image = gameObject().getComponent<engine::ui::Image>()) {
    image->setAlpha(alpha);
    if (alpha == to) break;
    co_await engine::nextFrame();
    const float step = rate * world().time().deltaTime();
    alpha = from < to ? std::min(to, alpha + step) : std::max(to, alpha - step);
  }
}

void WeaponSelectionBtnController::reflect(engine::TypeBuilder<WeaponSelectionBtnController>& t) {
  using B = WeaponSelectionBtnController;
  t.field("gunIndex", &B::gunIndex)
      .field("gunPrice", &B::gunPrice)
      .field("isSniper", &B::isSniper)
      .field("selectButton", &B::selectButton)
      .field("selectedText", &B::selectedText)
      .field("buyObj", &B::buyObj)
      .field("gun3D", &B::gun3D)
      .field("weaponName", &B::weaponName)
      .method("setUpNewIndex", &B::setUpNewIndex);
}
