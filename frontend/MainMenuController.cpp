// The main menu's start-up, its screen flow and its music. Settings, exit and links are in
// MainMenuSettings.cpp; the balance and the rewards in MainMenuDollars.cpp.
#include "frontend/MainMenuController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ModalQueue.h"
#include "frontend/CoinBurst.h"
#include "frontend/GameplayScene.h"
#include "frontend/GunCatalogue.h"
#include "frontend/MainMenuPopUp.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "services/IntegrationManager.h"

namespace {
constexpr float kMenuDelayAtStart = 2.0f;
// Used by both ways back to the main menu, from level selection and from gun selection.
constexpr float kMenuDelayOnReturn = 0.2f;
constexpr float kWelcomeDelay = 1.0f;
// A full fade between 0 and 1 takes two seconds at this rate.
constexpr float kMusicFadeRate = 0.5f;  // volume per second
// The stored "Game Type" with which the player shows the survival wave lines.
constexpr int kSurvivalGameType = 2;

// Moves value by at most step and never past target: from 0.95 towards 1 with a step of 0.1 it
// returns exactly 1. The music fades rely on that exact landing to end. The step is expected to be
// zero or more.
float moveTowards(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}
}  // namespace

// --- Start-up ---------------------------------------------------------------------------------------

void MainMenuController::onCreate() {
  // The order matters here: saved data is cleared, if asked for, before the quality level and the
  // gun index are read, so those reads then get their defaults. A missing store does not stop the
  // start-up; each use of it below has a fallback or is skipped.
  engine::KeyValueStore* store = checks_.store(*this, "the menu's start-up");
  if (store && clearSavedData) store->deleteAll();
  instance = this;
  // Until the player picks one, the level the start chose (measured at the first start).
  if (store) world().app().setQualityLevel(store->getInt("SelectedQuality", world().app().qualityLevel()));
  wireButtons();
  // Opens the tab that holds the selected gun: indices below 7 are in the first list, 7 and 8 in
  // the second. With no store or no stored index the first list is shown.
  showGunTab(!store || store->getInt("SelectedGunIndex", 0) < kFirstSniperGun);
  Globals::levelsFailedOnTrot = 0;

  // The three sources are told apart only by their order on this object: click, start sound,
  // music. Adding or moving one in the scene changes which sound plays where. A source that is not
  // there leaves an empty reference, which playClick, nextFromGunSelection and the fades test
  // before use.
  const auto sources = gameObject().getComponents<engine::AudioSource>();
  btnClick = sources.size() > 0 ? sources[0] : nullptr;
  startGameSound = sources.size() > 1 ? sources[1] : nullptr;
  music = sources.size() > 2 ? sources[2] : nullptr;
  if (engine::GameObject* label = currencyToAdObj.get()) creditLabelHome_ = label->transform().localPosition();

  world().time().setTimeScale(1);
  updateDollarsText();
  setUpSound();
  startMusicFade(fadeInMusic());
}

// Runs at each enabling, so the menu's parent appears two seconds after that, while the background
// is shown separately by onStart.
void MainMenuController::onEnable() { startRoutine(showMainMenu(kMenuDelayAtStart)); }

// Both selection screens are drawn from the stored choices here, so they are already right when
// the player first opens them.
void MainMenuController::onStart() {
  show(mainBg, true, "mainBg", "the menu's start-up");
  InitModeSelectionScreen();
  InitSurvivalSelectionScreen();
}

// Connects the buttons in code through one generic helper. The field name is passed only so that a
// missing button can be reported by name; the other buttons are still wired.
void MainMenuController::wireButtons() {
  // The listener outlives this function, so it takes its own copy of handler. It also holds this
  // controller's address, so the buttons must not call it after the controller is gone.
  const auto wire = [this](const ButtonRef& button, const char* field, auto handler) {
    if (engine::ui::Button* b = checks_.need(*this, button, field, "wiring the menu's buttons"))
      b->onClick.addListener([this, handler] { handler(*this); });
  };
  wire(btn_campaignMode, "btn_campaignMode", [](MainMenuController& m) { m.OnModeSelection("Campaign"); });
  wire(btn_survivalMode, "btn_survivalMode", [](MainMenuController& m) { m.OnModeSelection("Survival"); });
  wire(btn_Chapter1, "btn_Chapter1", [](MainMenuController& m) { m.OnSelectChapter(1); });
  wire(btn_Chapter2, "btn_Chapter2", [](MainMenuController& m) { m.OnSelectChapter(2); });
  wire(btn_Chapter3, "btn_Chapter3", [](MainMenuController& m) { m.OnSelectChapter(3); });
  wire(btn_backFromModeSelection, "btn_backFromModeSelection",
       [](MainMenuController& m) { m.backFromModeSelection(); });
  wire(btn_backFromCampaignSubScreen, "btn_backFromCampaignSubScreen",
       [](MainMenuController& m) { m.backFromCampaignScreen(); });
  wire(btn_backFromSurvivalSubScreen, "btn_backFromSurvivalSubScreen",
       [](MainMenuController& m) { m.backFromSurvivalScreen(); });
  wire(btn_Consent, "btn_Consent", [](MainMenuController& m) { m.OnConsent(); });
}

// --- Helpers ------------------------------------------------------------------------------------------

void MainMenuController::show(const ObjectRef& object, bool active, const char* field, const char* operation) {
  checks_.setActive(*this, object, active, field, operation);
}

// Silent when the object had no first audio source, so callers need no check of their own.
void MainMenuController::playClick() {
  if (engine::AudioSource* click = btnClick.get()) click->Play();
}

// With no IntegrationManager present the event is dropped, and the menu goes on as usual.
void MainMenuController::analytics(const std::string& event) {
  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->SetEvent(event);
}

void MainMenuController::placementHook(EventName placement) {
  if (IntegrationManager* services = IntegrationManager::Instance.get()) services->GameEvent(placement, 0);
}

// The reference is taken by value because the routine goes on after its caller has returned. It is
// looked up again after the wait, since the object may have been destroyed meanwhile.
engine::Routine MainMenuController::hideLater(ObjectRef object, float seconds) {
  co_await engine::wait(seconds);
  if (engine::GameObject* o = object.get()) o->setActive(false);
}

// --- Selection screens ----------------------------------------------------------------------------------

void MainMenuController::showGunTab(bool firstList) {
  // Six objects follow one flag, so exactly one inventory is asked to be visible. With firstList
  // true, sniperInventory, sniperSelected and assaultSelectedNot are on and the other three are
  // off.
  const char* op = "the gun tabs";
  show(sniperInventory, firstList, "sniperInventory", op);
  show(assaultInventory, !firstList, "assaultInventory", op);
  show(sniperSelected, firstList, "sniperSelected", op);
  show(assaultSelectedNot, firstList, "assaultSelectedNot", op);
  show(assaultSelected, !firstList, "assaultSelected", op);
  show(sniperSelectedNot, !firstList, "sniperSelectedNot", op);
}

// The box is expected on the button's first child, so the order of the children in the scene
// matters. A button without children or without an image there is reported and left unchanged.
void MainMenuController::setBox(const ButtonRef& button, const engine::AssetRef& sprite, const char* field) {
  engine::ui::Button* b = checks_.need(*this, button, field, "InitModeSelectionScreen");
  if (!b) return;
  const auto& children = b->gameObject().children();
  engine::ui::Image* box = children.empty() ? nullptr : children.front()->getComponent<engine::ui::Image>();
  if (box) box->setSprite(sprite);
  else checks_.report(*this, std::string(field) + " has no first child with an image", "InitModeSelectionScreen");
}

// Reads the mode back from the store, so a new choice has to be written before this is called. A
// missing store or key counts as "Campaign"; any other stored text lights the survival box.
void MainMenuController::InitModeSelectionScreen() {
  engine::KeyValueStore* store = checks_.store(*this, "InitModeSelectionScreen");
  const bool campaign = !store || store->getString("GameMode", "Campaign") == "Campaign";
  setBox(btn_campaignMode, campaign ? spr_SelectedBox : spr_UnSelectedBox, "btn_campaignMode");
  setBox(btn_survivalMode, campaign ? spr_UnSelectedBox : spr_SelectedBox, "btn_survivalMode");
}

void MainMenuController::InitSurvivalSelectionScreen() {
  engine::KeyValueStore* store = checks_.store(*this, "InitSurvivalSelectionScreen");
  const int chapter = store ? store->getInt("SurvivalChapter", 1) : 1;
  // All boxes are reset first, so the earlier choice does not stay lit beside the new one.
  for (const auto& box : img_AvailableChapters)
    if (engine::ui::Image* image = box.get()) image->setSprite(spr_UnSelectedBox);
  // Chapters are stored from 1 and the lists start at 0: chapter 3 lights box 2 and shows picture
  // 2.
  const int i = chapter - 1;
  if (engine::ui::Image* box = checks_.entry(*this, img_AvailableChapters, i, "img_AvailableChapters",
                                             "InitSurvivalSelectionScreen"))
    box->setSprite(spr_SelectedBox);
  engine::ui::Image* preview =
      checks_.need(*this, spr_LastSelectedChapter, "spr_LastSelectedChapter", "InitSurvivalSelectionScreen");
  if (!preview) return;
  // The pictures are a separate list from the boxes and may be shorter, so the index is checked
  // again. A stored chapter of 0 gives -1 and ends in the report.
  if (i >= 0 && i < static_cast<int>(spr_AvailableChapters.size())) preview->setSprite(spr_AvailableChapters[i]);
  else checks_.report(*this, "spr_AvailableChapters has no picture " + std::to_string(i), "InitSurvivalSelectionScreen");
}

// A routine with three endings: the menu alone, the menu with the not-ready message, or the menu
// with the welcome message. It runs at start-up and on each return to the menu, so the welcome is
// offered again as long as StartCashAwarded is 0.
engine::Routine MainMenuController::showMainMenu(float waitTime) {
  co_await engine::wait(waitTime);
  show(mainMenuParent, true, "mainMenuParent", "showMainMenu");
  engine::KeyValueStore* store = checks_.store(*this, "showMainMenu");
  // Sent back by a gameplay scene that does not hold the chosen mission yet.
  if (store && store->getInt(kMissionNotReadyKey, 0) == 1) {
    // The key is deleted before the message is shown, so the next pass through here does not
    // repeat it.
    store->deleteKey(kMissionNotReadyKey);
    tellMissionNotReady();
    // Ends here so that the welcome message does not come up on top of this one.
    co_return;
  }
  if (!store || store->getInt("StartCashAwarded", 0) != 0) co_return;
  co_await engine::wait(kWelcomeDelay);
  // A reminder already on screen keeps it; the welcome follows when it closes.
  if (engine::GameObject* welcome = checks_.need(*this, welcomeMsgObj, "welcomeMsgObj", "showMainMenu"))
    engine::ui::openModal(*this, *welcome);
}

// --- Screen flow ------------------------------------------------------------------------------------------

void MainMenuController::startGame() { show(modeSelectionScreen, true, "modeSelectionScreen", "startGame"); }

// Only hides the selection; the stored mode is left alone.
void MainMenuController::backFromModeSelection() {
  show(modeSelectionScreen, false, "modeSelectionScreen", "backFromModeSelection");
}

// "Campaign" leads to the campaign screen and any other text to the survival one, the same split
// that gameplaySceneFor makes when the run starts.
void MainMenuController::OnModeSelection(const std::string& mode) {
  playClick();
  if (engine::KeyValueStore* store = checks_.store(*this, "OnModeSelection")) store->setString("GameMode", mode);
  show(modeSelectionScreen, false, "modeSelectionScreen", "OnModeSelection");
  if (mode == "Campaign") show(campaignSubScreen, true, "campaignSubScreen", "OnModeSelection");
  else show(survivalSubScreen, true, "survivalSubScreen", "OnModeSelection");
  // Comes after the mode has been stored, because it reads it back to light the right box.
  InitModeSelectionScreen();
}

void MainMenuController::backFromCampaignScreen() {
  playClick();
  show(modeSelectionScreen, true, "modeSelectionScreen", "backFromCampaignScreen");
  show(campaignSubScreen, false, "campaignSubScreen", "backFromCampaignScreen");
}

// The stored GameMode stays "Survival" until the player picks again on the mode screen.
void MainMenuController::backFromSurvivalScreen() {
  playClick();
  show(modeSelectionScreen, true, "modeSelectionScreen", "backFromSurvivalScreen");
  show(survivalSubScreen, false, "survivalSubScreen", "backFromSurvivalScreen");
}

// Handles the choice within the campaign. It is stored as "PlayMode", apart from the "GameMode"
// key that decides the scene and the way back from gun selection.
void MainMenuController::nextFromMainMenu(const std::string& GameMode) {
  show(campaignSubScreen, false, "campaignSubScreen", "nextFromMainMenu");
  if (engine::KeyValueStore* store = checks_.store(*this, "nextFromMainMenu")) {
    store->setString("PlayMode", GameMode);
    store->save();
  }
  // The level hides the friendly soldier for "Solo", so the solo button passes "Solo" and the
  // analytics names follow it; "Campaign" still counts as solo for callers that pass it.
  const bool solo = GameMode == "Solo" || GameMode == "Campaign";
  // The parameter hides the enum of the same name, but C++ looks up a name before :: among types
  // and namespaces only, so GameMode::Campaign_Solo still finds the enum. Text other than "Solo"
  // and "Campaign" counts as team.
  Globals::gameMode = solo ? GameMode::Campaign_Solo : GameMode::Campaign_Team;
  playClick();
  show(mainMenuParent, false, "mainMenuParent", "nextFromMainMenu");
  show(levelSelectionParent, true, "levelSelectionParent", "nextFromMainMenu");
}

// Survival has no level selection, so this goes straight to the guns. The chapter is stored first
// because InitSurvivalSelectionScreen, called last, reads it back to move the highlight.
void MainMenuController::OnSelectChapter(int index) {
  playClick();
  if (engine::KeyValueStore* store = checks_.store(*this, "OnSelectChapter")) {
    store->setInt("SurvivalChapter", index);
    // A survival run shows the player's wave lines.
    store->setInt("Game Type", kSurvivalGameType);
  }
  // The buttons wired above pass 1 to 3; another index leaves Globals::gameMode as it was.
  switch (index) {
    case 1: Globals::gameMode = GameMode::Survival_Ziyou; break;
    case 2: Globals::gameMode = GameMode::Survival_Bellum; break;
    case 3: Globals::gameMode = GameMode::Survival_Turrim; break;
    default: break;
  }
  show(survivalSubScreen, false, "survivalSubScreen", "OnSelectChapter");
  show(mainMenuParent, false, "mainMenuParent", "OnSelectChapter");
  show(gunSelectionParent, true, "gunSelectionParent", "OnSelectChapter");
  show(mainBg, false, "mainBg", "OnSelectChapter");
  InitSurvivalSelectionScreen();
}

void MainMenuController::nextFromlevelSelection() {
  playClick();
  show(levelSelectionParent, false, "levelSelectionParent", "nextFromlevelSelection");
  show(gunSelectionParent, true, "gunSelectionParent", "nextFromlevelSelection");
  // The background goes away while guns are chosen; backeFromGunSelection brings it back.
  show(mainBg, false, "mainBg", "nextFromlevelSelection");
}

void MainMenuController::backFomLevelSelection() {
  playClick();
  show(levelSelectionParent, false, "levelSelectionParent", "backFomLevelSelection");
  // Goes through the same routine as the start-up, with 0.2 seconds instead of 2, so its message
  // checks run again too.
  startRoutine(showMainMenu(kMenuDelayOnReturn));
}

// Starts the run: the cover goes up and the music begins to fade before the load is requested. If
// the load fails, the branch below takes both back.
void MainMenuController::nextFromGunSelection() {
  if (engine::AudioSource* sound = startGameSound.get()) sound->Play();
  show(loadingScreen, true, "loadingScreen", "nextFromGunSelection");
  startMusicFade(fadeOutMusic());
  engine::KeyValueStore* store = checks_.store(*this, "nextFromGunSelection");
  const std::string mode = store ? store->getString("GameMode", "Campaign") : std::string("Campaign");
  // A survival run starts counting from 0 again; otherwise the number from the previous run would
  // carry over, as it is static.
  if (mode != "Campaign") GameController::survivalLevelNo = 0;
  // In campaign mode level 16 gives "GameplayNewSnow" and level 6 "GameplayClassic"; in survival
  // the level number has no effect.
  const std::string scene = gameplaySceneFor(mode, Globals::currentLevelNumber);
  if (world().scenes().loadSceneAsync(scene)->failed) {
    // The player is not left behind a cover that never lifts.
    engine::logError("MainMenuController.nextFromGunSelection: the scene \"" + scene + "\" cannot be loaded");
    show(loadingScreen, false, "loadingScreen", "nextFromGunSelection");
    // Replaces the fade-out started above, and the music rises again from silence.
    startMusicFade(fadeInMusic());
    // The player is told, not left pressing a start button that does nothing.
    tellMissionNotReady();
  }
}

// Used both when a load fails here and when a gameplay scene has sent the player back. Without a
// pop-up instance nothing is shown.
void MainMenuController::tellMissionNotReady() {
  if (MainMenuPopUp* popUp = MainMenuPopUp::instance.get())
    popUp->SetPopUpDetails("NotReady", "COMING SOON", "OK", "BACK",
                           "This mission is still on its way.\nReplay an earlier one meanwhile.", {}, {});
}

// Undoes the step that led to the guns: a campaign came through level selection and returns there,
// while survival skipped it and returns to the main menu after a short wait.
void MainMenuController::backeFromGunSelection() {
  engine::KeyValueStore* store = checks_.store(*this, "backeFromGunSelection");
  if (store && store->getString("GameMode") == "Campaign")
    show(levelSelectionParent, true, "levelSelectionParent", "backeFromGunSelection");
  else
    startRoutine(showMainMenu(kMenuDelayOnReturn));
  playClick();
  show(gunSelectionParent, false, "gunSelectionParent", "backeFromGunSelection");
  show(mainBg, true, "mainBg", "backeFromGunSelection");
}

void MainMenuController::OnClickSelectSniper() { showGunTab(true); }
void MainMenuController::OnClickSelectAssault() { showGunTab(false); }

// --- Music ----------------------------------------------------------------------------------------------------

void MainMenuController::startMusicFade(engine::Routine fade) {
  // One fade at a time: a fade-out must not fight a fade-in that is still rising.
  stopRoutine(musicFade_);
  // The handle is kept so that the next call can stop this fade.
  musicFade_ = startRoutine(std::move(fade));
}

// Starts the music from silence and raises it to full volume in two seconds, about 0.008 per frame
// at 60 frames a second.
engine::Routine MainMenuController::fadeInMusic() {
  engine::AudioSource* source = music.get();
  if (!source) co_return;
  source->setVolume(0);
  source->Play();
  // The source is looked up anew each frame, so the fade simply ends if it disappears between two
  // frames.
  while (engine::AudioSource* m = music.get()) {
    // The exact comparison works because moveTowards stops on 1 and does not overshoot.
    if (m->volume == 1.0f) break;
    m->setVolume(moveTowards(m->volume, 1.0f, kMusicFadeRate * world().time().deltaTime()));
    co_await engine::nextFrame();
  }
}

engine::Routine MainMenuController::fadeOutMusic() {
  while (engine::AudioSource* m = music.get()) {
    if (m->volume <= 0.0f) break;
    m->setVolume(moveTowards(m->volume, 0.0f, kMusicFadeRate * world().time().deltaTime()));
    co_await engine::nextFrame();
  }
}

void MainMenuController::reflect(engine::TypeBuilder<MainMenuController>& t) {
  using M = MainMenuController;
  t.field("mainMenuParent", &M::mainMenuParent)
      .field("modeSelectionScreen", &M::modeSelectionScreen)
      .field("campaignSubScreen", &M::campaignSubScreen)
      .field("survivalSubScreen", &M::survivalSubScreen)
      .field("levelSelectionParent", &M::levelSelectionParent)
      .field("gunSelectionParent", &M::gunSelectionParent)
      .field("settingsObj", &M::settingsObj)
      .field("loadingScreen", &M::loadingScreen)
      .field("exitDialog", &M::exitDialog)
      .field("welcomeMsgObj", &M::welcomeMsgObj)
      .field("rewardAdPopup", &M::rewardAdPopup)
      .field("notVideo", &M::notVideo)
      .field("mainBg", &M::mainBg)
      .field("totalDollarsText", &M::totalDollarsText)
      .field("dollars", &M::dollars)
      .field("spendCurrenyParticles", &M::spendCurrenyParticles)
      .field("currencyParent", &M::currencyParent)
      .field("currencyToAdObj", &M::currencyToAdObj)
      .field("btnClick", &M::btnClick)
      .field("startGameSound", &M::startGameSound)
      .field("music", &M::music)
      .field("soundsImg", &M::soundsImg)
      .field("soundsOn", &M::soundsOn)
      .field("soundsOff", &M::soundsOff)
      .field("sensitivitySlider", &M::sensitivitySlider)
      .field("clearSavedData", &M::clearSavedData)
      .field("sniperInventory", &M::sniperInventory)
      .field("assaultInventory", &M::assaultInventory)
      .field("sniperSelected", &M::sniperSelected)
      .field("sniperSelectedNot", &M::sniperSelectedNot)
      .field("assaultSelected", &M::assaultSelected)
      .field("assaultSelectedNot", &M::assaultSelectedNot)
      .field("btn_campaignMode", &M::btn_campaignMode)
      .field("btn_survivalMode", &M::btn_survivalMode)
      .field("spr_SelectedBox", &M::spr_SelectedBox)
      .field("spr_UnSelectedBox", &M::spr_UnSelectedBox)
      .field("btn_Chapter1", &M::btn_Chapter1)
      .field("btn_Chapter2", &M::btn_Chapter2)
      .field("btn_Chapter3", &M::btn_Chapter3)
      .field("img_AvailableChapters", &M::img_AvailableChapters)
      .field("spr_AvailableChapters", &M::spr_AvailableChapters)
      .field("spr_LastSelectedChapter", &M::spr_LastSelectedChapter)
      .field("btn_backFromModeSelection", &M::btn_backFromModeSelection)
      .field("btn_backFromCampaignSubScreen", &M::btn_backFromCampaignSubScreen)
      .field("btn_backFromSurvivalSubScreen", &M::btn_backFromSurvivalSubScreen)
      .field("btn_Consent", &M::btn_Consent)
      .field("buttonName", &M::buttonName)
      .field("showad", &M::showad)
      .field("welcomeReward", &M::welcomeReward)
      .method("startGame", &M::startGame)
      .method("backFromModeSelection", &M::backFromModeSelection)
      .method("OnModeSelection", &M::OnModeSelection)
      .method("backFromCampaignScreen", &M::backFromCampaignScreen)
      .method("backFromSurvivalScreen", &M::backFromSurvivalScreen)
      .method("nextFromMainMenu", &M::nextFromMainMenu)
      .method("OnSelectChapter", &M::OnSelectChapter)
      .method("nextFromlevelSelection", &M::nextFromlevelSelection)
      .method("backFomLevelSelection", &M::backFomLevelSelection)
      .method("nextFromGunSelection", &M::nextFromGunSelection)
      .method("backeFromGunSelection", &M::backeFromGunSelection)
      .method("OnClickSelectAssault", &M::OnClickSelectAssault)
      .method("OnClickSelectSniper", &M::OnClickSelectSniper)
      .method("InitModeSelectionScreen", &M::InitModeSelectionScreen)
      .method("InitSurvivalSelectionScreen", &M::InitSurvivalSelectionScreen)
      .method("settingsOnClick", &M::settingsOnClick)
      .method("backFromSetting", &M::backFromSetting)
      .method("OnSensitivityValueChanged", &M::OnSensitivityValueChanged)
      .method("soundsBtnOnClick", &M::soundsBtnOnClick)
      .method("setUpSound", &M::setUpSound)
      .method("OnClickExit", &M::OnClickExit)
      .method("OnClickExitNO", &M::OnClickExitNO)
      .method("OnClickExitYES", &M::OnClickExitYES)
      .method("rateUsOnClick", &M::rateUsOnClick)
      .method("MoreGamesClick", &M::MoreGamesClick)
      .method("moreGamesOnYes", &M::moreGamesOnYes)
      .method("moreGamesOnNo", &M::moreGamesOnNo)
      .method("OnYesPP", &M::OnYesPP)
      .method("OnConsent", &M::OnConsent)
      .method("updateDollarsText", &M::updateDollarsText)
      .method("showSpendCurrencyParticles", &M::showSpendCurrencyParticles)
      .method("addRewardAfterWatchingAd", &M::addRewardAfterWatchingAd)
      .method("takeStartCashOnClick", &M::takeStartCashOnClick)
      .method("watchVideoOnClick", &M::watchVideoOnClick)
      .method("WatchAd", &M::WatchAd)
      .method("playClick", &M::playClick);
}
