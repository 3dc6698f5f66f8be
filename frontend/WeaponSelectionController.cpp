/*
 * Runs scrolling, selecting and buying for one list. currentGunIndex is only the scroll position,
 * which updateButtonsInfo passes to the arrows and the entries; what is selected and owned lives
 * in the store. Methods take entry numbers, and gunOfEntry turns them into the catalogue's gun
 * numbers before a selection or purchase is stored. A purchase runs in the order charge,
 * storeOwned, showPurchase, so a failed charge leaves the entry as it was.
 */
#include "frontend/WeaponSelectionController.h"

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Tweener.h"
#include "frontend/GunCatalogue.h"
#include "frontend/MainMenuController.h"
#include "frontend/WeaponSelectionBtnController.h"
#include "gameplay/Globals.h"
#include "gameplay/Money.h"

namespace {
constexpr float kEntryPitch = 240;  // canvas units between two entries of the column
constexpr float kScrollSeconds = 0.4f;
}  // namespace

void WeaponSelectionController::onEnable() {
  if (!instance) instance = this;
  updateButtonsInfo();
  engine::KeyValueStore* store = checks_.store(*this, "opening the gun list");
  // Both lists use the same key, so only the first one enabled makes the grant: gun 0 from the
  // list with isSniper true, gun 7 from the other. The key is written before the grant, so it is
  // set even when too few Dollars refuse it.
  if (store && !store->hasKey("UserFirstTime")) {
    store->setInt("UserFirstTime", 0);
    purchaseWeapon(0);
  }
}

void WeaponSelectionController::click() {
  if (MainMenuController* menu = checks_.need(*this, mainMenu, "mainMenu", "the click sound")) menu->playClick();
}

WeaponSelectionBtnController* WeaponSelectionController::entry(int index, const char* operation) {
  return checks_.entry(*this, weapons, index, "weapons", operation);
}

void WeaponSelectionController::updateButtonsInfo() {
  const int count = static_cast<int>(weapons.size());
  if (auto* previous = checks_.need(*this, previosGunBtn, "previosGunBtn", "updateButtonsInfo"))
    previous->interactable = currentGunIndex != 0;
  if (auto* next = checks_.need(*this, nextGunBtn, "nextGunBtn", "updateButtonsInfo"))
    next->interactable = currentGunIndex + 1 != count;
  // Each entry compares this number with its own gunIndex, so gunIndex has to equal the entry's
  // place in weapons.
  for (const auto& e : weapons)
    if (WeaponSelectionBtnController* b = e.get()) b->setUpNewIndex(currentGunIndex);
}

void WeaponSelectionController::scrollBy(int step, const char* operation) {
  const int target = currentGunIndex + step;
  // The buttons are unusable at the ends; a call from elsewhere does not scroll past them either.
  if (target < 0 || target >= static_cast<int>(weapons.size())) return;
  click();
  currentGunIndex = target;
  // The target comes from the index, not from where the column is now, so it stays right when a
  // tap arrives during a scroll: entry 2 is at y = 480.
  if (engine::GameObject* column = checks_.need(*this, buttonsParent, "buttonsParent", operation))
    engine::ui::tweenLocalPosition(*column, glm::vec3(9, static_cast<float>(currentGunIndex) * kEntryPitch, -170),
                                   kScrollSeconds, engine::ui::Ease::EaseOutBack);
  updateButtonsInfo();
}

void WeaponSelectionController::nextGunOnClick() { scrollBy(1, "nextGunOnClick"); }
void WeaponSelectionController::previosGunOnClick() { scrollBy(-1, "previosGunOnClick"); }

// An entry that still shows its buy control is skipped, because showSelected(false) would turn on
// its select control and offer a gun not yet bought.
void WeaponSelectionController::markSelected(int index) {
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
    WeaponSelectionBtnController* b = weapons[i].get();
    if (!b) continue;
    if (i == index) b->showSelected(true);
    else if (!b->buyShown()) b->showSelected(false);
  }
}

void WeaponSelectionController::selectWeapon(int index) {
  click();
  engine::KeyValueStore* store = checks_.store(*this, "selectWeapon");
  const std::optional<int> gun = gunOfEntry(isSniper, index);
  if (store && gun) {
    store->setInt("SelectedGunIndex", *gun);
    store->save();
  } else if (!gun) {
    checks_.report(*this, "entry " + std::to_string(index) + " sells no gun", "storing the selection");
  }
  // isSniper true marks the list of guns 0-6, those below kFirstSniperGun, which is why it gives
  // Assault.
  Globals::selectedGunType = isSniper ? SelectedGunType::Assault : SelectedGunType::Sniper;
  if (entry(index, "selectWeapon")) markSelected(index);
}

// Priced by weaponPrice, not by the entry's own gunPrice. A balance equal to the price is enough:
// 1000 Dollars buy a gun of 1000 and leave 0.
void WeaponSelectionController::PurchaseGun(int index) {
  if (index < 0 || index >= static_cast<int>(weaponPrice.size())) {
    checks_.report(*this, "weaponPrice has no entry " + std::to_string(index), "PurchaseGun");
    return;
  }
  engine::KeyValueStore* store = checks_.store(*this, "PurchaseGun");
  if (!store) return;
  const int price = weaponPrice[index];
  const int balance = store->getInt("Dollars", 0);
  if (balance < price) return;  // too few Dollars: the buy control does nothing
  // Widened before the minus sign, so the negation cannot overflow int.
  if (!addDollars(*store, -static_cast<long long>(price))) return;
  store->save();
  GunPurchased(index);
}

// Buying also selects. Both keys take the catalogue number, so entry 1 of the list with isSniper
// false is stored as gun 8; an entry without a gun stores nothing.
void WeaponSelectionController::storeOwned(int index) {
  engine::KeyValueStore* store = checks_.store(*this, "storing a purchase");
  const std::optional<int> gun = gunOfEntry(isSniper, index);
  if (!store || !gun) return;
  store->setInt("SelectedGunIndex", *gun);
  store->setInt(gunBoughtKey(*gun), 1);
  store->save();
}

void WeaponSelectionController::showPurchase(int index) {
  if (MainMenuController* menu = checks_.need(*this, mainMenu, "mainMenu", "showing a purchase")) {
    menu->updateDollarsText();
    menu->showSpendCurrencyParticles();
  }
  markPurchased(index);
}

// Separate from showPurchase so that the grant of an owned gun can mark the entry without a spend
// animation. The buy control must go off, because markSelected takes a visible one as not bought.
void WeaponSelectionController::markPurchased(int index) {
  WeaponSelectionBtnController* bought = entry(index, "showing a purchase");
  if (!bought) return;
  if (engine::GameObject* buy = bought->buyObj.get()) buy->setActive(false);
  markSelected(index);
}

// Takes no Dollars itself; PurchaseGun has charged by the time it calls this.
void WeaponSelectionController::GunPurchased(int index) {
  click();
  storeOwned(index);
  showPurchase(index);
}

// Priced by the entry's gunPrice. The balance test comes before the ownership test, so even an
// owned or free entry needs a balance above its price: with price 0, 0 Dollars grant nothing and 1
// is enough.
void WeaponSelectionController::purchaseWeapon(int index) {
  WeaponSelectionBtnController* e = entry(index, "purchaseWeapon");
  engine::KeyValueStore* store = checks_.store(*this, "purchaseWeapon");
  if (!e || !store) return;
  const int balance = store->getInt("Dollars", 0);
  // Unlike a purchase, the grant needs more than the price: equal is not enough.
  if (balance <= e->gunPrice) return;
  click();
  // The player never pays for a gun already owned (the summary pop-up's first run gives one):
  // the grant only selects it.
  if (e->owned(*store)) {
    storeOwned(index);
    markPurchased(index);
    return;
  }
  if (!addDollars(*store, -static_cast<long long>(e->gunPrice))) return;
  storeOwned(index);
  store->save();
  showPurchase(index);
}

// Enabling the summary pop-up runs its onEnable, which reads the stored selection again and shows
// the new gun.
void WeaponSelectionController::doneSelection() {
  click();
  gameObject().setActive(false);
  checks_.setActive(*this, weaponsMainPopupObj, true, "weaponsMainPopupObj", "doneSelection");
}

void WeaponSelectionController::reflect(engine::TypeBuilder<WeaponSelectionController>& t) {
  using W = WeaponSelectionController;
  t.field("currentGunIndex", &W::currentGunIndex)
      .field("nextGunBtn", &W::nextGunBtn)
      .field("previosGunBtn", &W::previosGunBtn)
      .field("buttonsParent", &W::buttonsParent)
      .field("weapons", &W::weapons)
      .field("weaponsMainPopupObj", &W::weaponsMainPopupObj)
      .field("mainMenu", &W::mainMenu)
      .field("weaponPrice", &W::weaponPrice)
      .field("isSniper", &W::isSniper)
      .method("nextGunOnClick", &W::nextGunOnClick)
      .method("previosGunOnClick", &W::previosGunOnClick)
      .method("selectWeapon", &W::selectWeapon)
      .method("PurchaseGun", &W::PurchaseGun)
      .method("GunPurchased", &W::GunPurchased)
      .method("purchaseWeapon", &W::purchaseWeapon)
      .method("doneSelection", &W::doneSelection)
      .method("updateButtonsInfo", &W::updateButtonsInfo);
}
