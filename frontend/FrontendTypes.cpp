/*
 * Puts the front end's component classes into a world's registry, each under a string name, and
 * then exposes a few static instance references the same way. The string and not the C++
 * identifier is what a lookup by name sees, so the call belongs before anything looks these names
 * up. Each class supplies its own fields and methods through its reflect function; only the type
 * names and the static references are listed here.
 */
#include "frontend/FrontendTypes.h"

#include "engine/core/World.h"
#include "frontend/ChangeTranslationKey.h"
#include "frontend/CoinBurst.h"
#include "frontend/Initializer.h"
#include "frontend/LevelBtnController.h"
#include "frontend/Loading.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuPopUp.h"
#include "frontend/NoCahPanel.h"
#include "frontend/OfferManager.h"
#include "frontend/PanelSwitch.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/SeleectSecondary.h"
#include "frontend/ControlsPanel.h"
#include "frontend/MenuTextScale.h"
#include "frontend/SettingsControls.h"
#include "frontend/StartingOffer.h"
#include "frontend/StartupSteps.h"
#include "frontend/WeaponPopupController.h"
#include "frontend/WeaponSelectionBtnController.h"
#include "frontend/WeaponSelectionController.h"
#include "frontend/WebPages.h"
#include "frontend/playSounds.h"

// Everything goes into the registry of the world passed in, so a second world needs its own call.
// A new component needs its header included above and an add line here.
void registerFrontendTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  r.add<WebPages>("WebPages");
  r.add<PanelSwitch>("PanelSwitch");
  r.add<CoinBurst>("CoinBurst");

  r.add<Initializer>("Initializer");
  r.add<Loading>("Loading");
  r.add<LoadGame>("LoadGame");
  r.add<IntroSceneController>("IntroSceneController");
  r.add<Animation_Controller>("Animation_Controller");
  r.add<TimeScaleSetter>("TimeScaleSetter");

  r.add<MainMenuController>("MainMenuController");
  r.add<MainMenuPopUp>("MainMenuPopUp");

  r.add<WeaponSelectionBtnController>("WeaponSelectionBtnController");
  r.add<WeaponSelectionController>("WeaponSelectionController");
  r.add<WeaponPopupController>("WeaponPopupController");
  // The spelling is part of the name: data that refers to the type has to use exactly this string.
  r.add<SeleectSecondary>("SeleectSecondary");
  r.add<NoCahPanel>("NoCahPanel");

  r.add<OfferManager>("OfferManager");
  r.add<RateUS_Popup>("RateUS_Popup");
  r.add<StartingOffer>("StartingOffer");

  r.add<LevelBtnController>("LevelBtnController");
  r.add<LevelBtnAnimationController>("LevelBtnAnimationController");
  r.add<SelectQuality>("SelectQuality");
  r.add<SelectSensitivity>("SelectSensitivity");
  r.add<ControlsPanel>("ControlsPanel");
  r.add<MenuTextScale>("MenuTextScale");
  r.add<ChangeTranslationKey>("ChangeTranslationKey");
  r.add<playSounds>("playSounds");

  // The address of the static reference is registered, not the object it points to now, so a
  // lookup follows whichever instance was assigned last.
  r.staticField("MainMenuController.instance", &MainMenuController::instance);
  r.staticField("MainMenuPopUp.instance", &MainMenuPopUp::instance);
  r.staticField("WeaponSelectionController.instance", &WeaponSelectionController::instance);
  r.staticField("WeaponPopupController.instance", &WeaponPopupController::instance);
  r.staticField("RateUS_Popup.instance", &RateUS_Popup::instance);
  // This one is spelled with a capital I, unlike the five above, and names are matched as written.
  r.staticField("Initializer.Instance", &Initializer::Instance);
}
