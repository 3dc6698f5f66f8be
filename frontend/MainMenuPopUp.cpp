/*
 * Fills one shared dialog object with texts and button actions, and shows it until a button is
 * pressed. The ready-made dialogs hand their fixed texts to yesNo, which adds the Yes and No
 * captions and calls SetPopUpDetails; that replaces the listeners and activates the dialog. The
 * overloads without parameters supply an action that opens a web page. Because all uses share one
 * dialog and one pair of buttons, a new request overwrites the one before it. Other code reaches
 * the component through instance, which onStart sets.
 */
#include "frontend/MainMenuPopUp.h"

#include "engine/core/World.h"
#include "frontend/WebPages.h"

namespace {
const char* const kPrivacyHeading = "Privacy Policy";
const char* const kPrivacyText = "Do you want to review our Privcy Policy ?";
const char* const kMoreGamesHeading = "More Games";
const char* const kMoreGamesText = "Do you want to try more games from our store ?";
const char* const kRateHeading = "Rate Us";
const char* const kRateText = " Share your valuable feedback with us ?";
const char* const kExitHeading = "Exit";
const char* const kExitText = " Sure! you want to quit ?";
// Shared by WatchVideo and FreeGrenades. yesNo also uses the heading as the dialog object's name,
// so both offers give the object the same name.
const char* const kWatchAdHeading = "Watch Ad";
const char* const kWatchVideoText = "Watch ad to get extra cash to Unlock all levels and weapons ?";
const char* const kDoubleRewardHeading = "Double Reward";
const char* const kDoubleRewardText = "You want to watch ad to double your reward ?";
const char* const kFreeGrenadesText = "You want to watch ad to get free Grenades ?";
}  // namespace

// Hides the dialog before the duplicate test, so a second copy that is about to be destroyed
// doesn't leave its own dialog on screen. The first live copy stays the instance.
void MainMenuPopUp::onStart() {
  if (engine::GameObject* dialog = Dialog.get(); dialog && dialog->activeSelf()) dialog->setActive(false);
  if (instance && instance.get() != this) {
    world().destroy(*this);
    return;
  }
  instance = this;
  // Until SetPopUpDetails replaces these listeners, either button just closes the dialog.
  for (auto* button : {positiveButton.get(), negativeButton.get()})
    if (button) button->onClick.addListener([this] { hideDialog(); });
}

void MainMenuPopUp::hideDialog() {
  if (engine::GameObject* dialog = Dialog.get()) dialog->setActive(false);
}

// A null button is passed over silently because SetPopUpDetails has already checked both; only a
// missing label is reported here.
void MainMenuPopUp::setButtonText(const engine::Ref<engine::ui::Button>& button, const std::string& text,
                                  const char* field) {
  engine::ui::Button* b = button.get();
  if (!b) return;
  if (auto* label = b->gameObject().getComponentInChildren<engine::ui::Label>(engine::FindOptions{true, true}))
    label->setText(text);
  else
    checks_.report(*this, std::string(field) + " has no label", "SetPopUpDetails");
}

void MainMenuPopUp::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                    const std::string& positiveButtonText, const std::string& negativeButtonText,
                                    const std::string& instruction, Action positiveCall, Action negativeCall) {
  engine::ui::Button* yes = checks_.need(*this, positiveButton, "positiveButton", "SetPopUpDetails");
  engine::ui::Button* no = checks_.need(*this, negativeButton, "negativeButton", "SetPopUpDetails");
  engine::GameObject* dialog = checks_.need(*this, Dialog, "Dialog", "SetPopUpDetails");
  // All three are looked up before this test, so one call checks each of them. If one is missing,
  // nothing has been changed yet and the dialog stays as it was. A missing heading or instruction
  // label, in contrast, only loses its text.
  if (!yes || !no || !dialog) return;

  dialog->setName(popUpName);
  if (engine::ui::Label* h = checks_.need(*this, headingText, "headingText", "SetPopUpDetails")) h->setText(heading);
  if (engine::ui::Label* i = checks_.need(*this, instructionText, "instructionText", "SetPopUpDetails"))
    i->setText(instruction);
  setButtonText(positiveButton, positiveButtonText, "positiveButton");
  setButtonText(negativeButton, negativeButtonText, "negativeButton");

  // Both buttons start afresh: a negative action kept from an earlier dialog would run again
  // when a later one is refused.
  yes->onClick.removeAllListeners();
  no->onClick.removeAllListeners();
  // The listener keeps its own copy of the action, since the parameter is gone by the time the
  // button is pressed. An empty std::function throws when called, hence the test.
  yes->onClick.addListener([this, positiveCall] {
    if (positiveCall) positiveCall();
    hideDialog();
  });
  no->onClick.addListener([this, negativeCall] {
    // Hiding comes first here, so a dialog that the negative action opens through this component
    // stays visible.
    hideDialog();
    if (negativeCall) negativeCall();
  });
  // Activated last, so the dialog appears with its texts and actions already in place.
  dialog->setActive(true);
}

void MainMenuPopUp::yesNo(const std::string& heading, const std::string& instruction, Action positiveCall,
                          Action negativeCall) {
  SetPopUpDetails(heading, heading, "Yes", "No", instruction, std::move(positiveCall), std::move(negativeCall));
}

void MainMenuPopUp::PrivcyPolicy(Action positiveCall) { yesNo(kPrivacyHeading, kPrivacyText, std::move(positiveCall)); }
void MainMenuPopUp::PrivcyPolicy() {
  PrivcyPolicy([this] { openWebPage(*this, WebPage::PrivacyPolicy); });
}
void MainMenuPopUp::MoreGames(Action positiveCall) { yesNo(kMoreGamesHeading, kMoreGamesText, std::move(positiveCall)); }
void MainMenuPopUp::MoreGames(Action positiveCall, Action negativeCall) {
  yesNo(kMoreGamesHeading, kMoreGamesText, std::move(positiveCall), std::move(negativeCall));
}
void MainMenuPopUp::MoreGames() {
  MoreGames([this] { openWebPage(*this, WebPage::DeveloperPage); });
}
void MainMenuPopUp::Rateus(Action positiveCall) { yesNo(kRateHeading, kRateText, std::move(positiveCall)); }
void MainMenuPopUp::Rateus() {
  Rateus([this] { openWebPage(*this, WebPage::ThisAppStorePage); });
}
void MainMenuPopUp::Exit(Action positiveCall) { yesNo(kExitHeading, kExitText, std::move(positiveCall)); }
void MainMenuPopUp::WatchVideo(Action positiveCall) {
  yesNo(kWatchAdHeading, kWatchVideoText, std::move(positiveCall));
}
void MainMenuPopUp::DoubleReward(Action positiveCall) {
  yesNo(kDoubleRewardHeading, kDoubleRewardText, std::move(positiveCall));
}
void MainMenuPopUp::FreeGrenades(Action positiveCall) {
  yesNo(kWatchAdHeading, kFreeGrenadesText, std::move(positiveCall));
}

// The three methods are overloaded, so each cast picks the version without parameters; the bare
// name would be ambiguous.
void MainMenuPopUp::reflect(engine::TypeBuilder<MainMenuPopUp>& t) {
  t.field("headingText", &MainMenuPopUp::headingText)
      .field("instructionText", &MainMenuPopUp::instructionText)
      .field("positiveButton", &MainMenuPopUp::positiveButton)
      .field("negativeButton", &MainMenuPopUp::negativeButton)
      .field("Dialog", &MainMenuPopUp::Dialog)
      .method("PrivcyPolicy", static_cast<void (MainMenuPopUp::*)()>(&MainMenuPopUp::PrivcyPolicy))
      .method("MoreGames", static_cast<void (MainMenuPopUp::*)()>(&MainMenuPopUp::MoreGames))
      .method("Rateus", static_cast<void (MainMenuPopUp::*)()>(&MainMenuPopUp::Rateus));
}
