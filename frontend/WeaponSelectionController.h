#pragma once
// One scrolling gun list of the shop. The screen holds two, told apart by isSniper: the list with
// isSniper true sells guns 0-6, the other guns 7 and 8. The player scrolls it one entry at a
// time, buys guns with Dollars, selects one, and goes back to the list's summary pop-up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "gameplay/SceneChecks.h"

class MainMenuController;
class WeaponSelectionBtnController;

class WeaponSelectionController : public engine::Component {
 public:
  /// The entry centred in the list.
  int currentGunIndex = 0;
  engine::Ref<engine::ui::Button> nextGunBtn, previosGunBtn;
  /// The column of entries, moved to scroll.
  engine::Ref<engine::GameObject> buttonsParent;
  /// The entries, in entry order.
  std::vector<engine::Ref<WeaponSelectionBtnController>> weapons;
  engine::Ref<engine::GameObject> weaponsMainPopupObj;
  engine::Ref<MainMenuController> mainMenu;
  /// Price in Dollars of each entry.
  std::vector<int> weaponPrice;
  bool isSniper = true;
  /// The first list enabled.
  static inline engine::Ref<WeaponSelectionController> instance;

  void onEnable() override;

  void nextGunOnClick();
  void previosGunOnClick();
  void selectWeapon(int index);
  void PurchaseGun(int index);
  void GunPurchased(int index);
  /// The first-run grant of an entry, when Dollars are more than its price: an owned gun is
  /// selected free, one not yet owned is bought.
  void purchaseWeapon(int index);
  void doneSelection();
  void updateButtonsInfo();

  static void reflect(engine::TypeBuilder<WeaponSelectionController>& t);

 private:
  void scrollBy(int step, const char* operation);
  void click();
  WeaponSelectionBtnController* entry(int index, const char* operation);
  /// Entry `index` shows its selected mark; the other owned entries their select control.
  void markSelected(int index);
  /// Stores the entry's gun as the selected and owned one.
  void storeOwned(int index);
  /// The balance display and the spend animation, then the entry as owned and selected.
  void showPurchase(int index);
  /// The entry as owned and selected: no buy control, its selected mark.
  void markPurchased(int index);

  SceneChecks checks_;
};
