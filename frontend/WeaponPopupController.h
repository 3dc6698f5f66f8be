#pragma once
// The shop's summary pop-up before a run: the selected main gun of its list (with a warning when
// the gun is weak for the level), the grenade and flashbang stocks with their buy buttons, a
// rewarded video for grenades, and the start button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class MainMenuController;

class WeaponPopupController : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> startButton;
  engine::Ref<engine::GameObject> gunsWarningSign;
  /// Icon 0 stands for no gun, icon k + 1 for entry k of this pop-up's list.
  std::vector<engine::Ref<engine::GameObject>> gunsIcons;
  /// The selected entry of this pop-up's list; -1 for none.
  int selectedGunIndex = -1;
  engine::Ref<engine::GameObject> grenadesUnlockBlock, grandesLockedBlock;
  engine::Ref<engine::ui::Label> grenadeQuanityText, flashbangQuantityText;
  engine::Ref<MainMenuController> mainMenu;
  /// The NoCahPanel object.
  engine::Ref<engine::GameObject> noCashPanel;
  engine::Ref<engine::GameObject> noVideoEffect;
  bool isSniper = true;
  /// The first pop-up enabled.
  static inline engine::Ref<WeaponPopupController> instance;

  void onEnable() override;

  void openGunSelector();
  void buyGrenadeOnClick();
  void buyFlashbangOnClick();
  void WatchVideo(bool isFlashBang);
  void AddGrenade(int amount);
  /// +3 grenades: the reward of a grenade video.
  void addRewardAfterWatchingAd();
  void checkGunStats();

  static void reflect(engine::TypeBuilder<WeaponPopupController>& t);

 private:
  void click();
  void spendAnimation();
  /// One of 600 Dollars for one more of "Grenades" or "Flashbang".
  void buyThrowable(const char* key, const engine::Ref<engine::ui::Label>& label, const char* field,
                    const char* operation);
  void showCount(const engine::Ref<engine::ui::Label>& label, int count, const char* field, const char* operation);
  engine::Routine hideLater(engine::Ref<engine::GameObject> object, float seconds);

  SceneChecks checks_;
};
