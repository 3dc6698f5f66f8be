// The main menu's settings screen, the sound toggle, the exit dialog and the links out (rating,
// more games, privacy policy).
#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuPopUp.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/WebPages.h"
#include "services/IntegrationManager.h"

// Opens the settings with the slider at the stored sensitivity, or 0.5 when none is stored.
// Without a store the slider keeps its value and the screen still opens.
void MainMenuController::settingsOnClick() {
  playClick();
  engine::KeyValueStore* store = checks_.store(*this, "settingsOnClick");
  if (engine::ui::Slider* slider = checks_.need(*this, sensitivitySlider, "sensitivitySlider", "settingsOnClick"))
    if (store) slider->setValueWithoutNotify(store->getFloat("Sensitivity", 0.5f));
  show(mainMenuParent, false, "mainMenuParent", "settingsOnClick");
  show(settingsObj, true, "settingsObj", "settingsOnClick");
  // Every second opening of the settings is an ad placement: the 1st, 3rd, 5th ...
  if (showad) placementHook(EventName::OnSettingsScreen);
  showad = !showad;
  analytics("SettingsButton");
}

void MainMenuController::backFromSetting() {
  playClick();
  show(settingsObj, false, "settingsObj", "backFromSetting");
  show(mainMenuParent, true, "mainMenuParent", "backFromSetting");
}

// Writes under the same key that settingsOnClick reads, so the next opening shows this value.
void MainMenuController::OnSensitivityValueChanged() {
  engine::KeyValueStore* store = checks_.store(*this, "OnSensitivityValueChanged");
  engine::ui::Slider* slider =
      checks_.need(*this, sensitivitySlider, "sensitivitySlider", "OnSensitivityValueChanged");
  if (store && slider) store->setFloat("Sensitivity", slider->value());
}

void MainMenuController::soundsBtnOnClick() {
  playClick();
  engine::KeyValueStore* store = checks_.store(*this, "soundsBtnOnClick");
  if (!store) return;
  // Anything other than 1 counts as off. With nothing stored the default is 1, so the first press
  // writes 0 and the next one writes 1.
  store->setInt("Sound", store->getInt("Sound", 1) == 1 ? 0 : 1);
  store->save();
  // Must follow the write, because setUpSound reads the setting back from the store.
  setUpSound();
}

// Applies the stored setting to both the button image and the master volume. A missing store
// counts as sound on, and a missing image doesn't stop the volume from being set.
void MainMenuController::setUpSound() {
  engine::KeyValueStore* store = checks_.store(*this, "setUpSound");
  const bool on = !store || store->getInt("Sound", 1) == 1;
  if (engine::ui::Image* image = checks_.need(*this, soundsImg, "soundsImg", "setUpSound")) {
    image->setSprite(on ? soundsOn : soundsOff);
    // Follows setSprite because the native size comes from the sprite now assigned.
    image->setNativeSize();
  }
  if (auto* audio = world().service<engine::AudioLayer>()) audio->setMasterVolume(on ? 1.f : 0.f);
}

// Only asks; the game quits in OnClickExitYES, and OnClickExitNO just hides the dialog again.
void MainMenuController::OnClickExit() {
  placementHook(EventName::OnExitScreen);
  show(exitDialog, true, "exitDialog", "OnClickExit");
}

void MainMenuController::OnClickExitNO() { show(exitDialog, false, "exitDialog", "OnClickExitNO"); }

void MainMenuController::OnClickExitYES() {
  // Sent before the quit request, while the game is still running.
  analytics("ExitButton");
  world().quit();
}

void MainMenuController::rateUsOnClick() {
  playClick();
  analytics("RateUsButton");
  // Goes through the rate-us reminder and its own check, not through the Rateus dialog of
  // MainMenuPopUp.
  if (RateUS_Popup* reminder = RateUS_Popup::instance.get()) reminder->CheckRateUS();
  else checks_.report(*this, "there is no rate-us reminder", "rateUsOnClick");
}

void MainMenuController::MoreGamesClick() {
  playClick();
  analytics("MoreGamesButton");
  // The dialog answers with this menu's handlers: "Yes" opens the developer page, "No" is the
  // more-games ad placement.
  MainMenuPopUp* dialog = MainMenuPopUp::instance.get();
  if (!dialog) {
    checks_.report(*this, "there is no yes/no dialog", "MoreGamesClick");
    return;
  }
  // The dialog holds these actions until its next use, which may be after this menu is gone, so
  // whileAlive ties them to the menu's lifetime.
  dialog->MoreGames(whileAlive(*this, [](MainMenuController& m) { m.moreGamesOnYes(); }),
                    whileAlive(*this, [](MainMenuController& m) { m.moreGamesOnNo(); }));
}

void MainMenuController::moreGamesOnYes() {
  playClick();
  openWebPage(*this, WebPage::DeveloperPage);
}

// Runs after the dialog has been hidden, since its "No" listener hides first and then calls the
// action.
void MainMenuController::moreGamesOnNo() {
  playClick();
  placementHook(EventName::OnMoreGames);
  analytics("moregames_clicked");
}

// Opens the page directly, without the yes/no question that MainMenuPopUp::PrivcyPolicy asks
// first.
void MainMenuController::OnYesPP() {
  playClick();
  openWebPage(*this, WebPage::PrivacyPolicy);
}

void MainMenuController::OnConsent() { playClick(); }
