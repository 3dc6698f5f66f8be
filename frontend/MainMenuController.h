#pragma once
// The main menu scene's screen flow: main menu, mode selection with its campaign and survival
// sub-screens, level selection, gun selection (the shop), settings, the exit dialog, the welcome
// reward and the free-cash video. It shows the Dollars balance with its spend and earn
// animations, plays and fades the menu music, and loads the gameplay scene the player chose.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "gameplay/SceneChecks.h"
#include "services/AdTypes.h"

class CoinBurst;

class MainMenuController : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ButtonRef = engine::Ref<engine::ui::Button>;

  ObjectRef mainMenuParent, modeSelectionScreen, campaignSubScreen, survivalSubScreen;
  ObjectRef levelSelectionParent, gunSelectionParent, settingsObj, loadingScreen, exitDialog;
  ObjectRef welcomeMsgObj, rewardAdPopup, notVideo, mainBg;
  engine::Ref<engine::ui::Label> totalDollarsText;
  /// The balance last read from the store.
  int dollars = 0;
  engine::Ref<CoinBurst> spendCurrenyParticles;
  ObjectRef currencyParent;
  /// The flying label of a credit; its child label shows the amount.
  ObjectRef currencyToAdObj;
  /// The first, second and third audio source of this object, taken at start.
  engine::Ref<engine::AudioSource> btnClick, startGameSound, music;
  engine::Ref<engine::ui::Image> soundsImg;
  engine::AssetRef soundsOn, soundsOff;
  engine::Ref<engine::ui::Slider> sensitivitySlider;
  /// Development only: every stored key is deleted when the menu starts.
  bool clearSavedData = false;
  ObjectRef sniperInventory, assaultInventory;
  ObjectRef sniperSelected, sniperSelectedNot, assaultSelected, assaultSelectedNot;
  /// The first child of each holds the image of its selection box.
  ButtonRef btn_campaignMode, btn_survivalMode;
  engine::AssetRef spr_SelectedBox, spr_UnSelectedBox;
  ButtonRef btn_Chapter1, btn_Chapter2, btn_Chapter3;
  std::vector<engine::Ref<engine::ui::Image>> img_AvailableChapters;
  std::vector<engine::AssetRef> spr_AvailableChapters;
  engine::Ref<engine::ui::Image> spr_LastSelectedChapter;
  ButtonRef btn_backFromModeSelection, btn_backFromCampaignSubScreen, btn_backFromSurvivalSubScreen, btn_Consent;
  /// Which free-reward button asked for the rewarded video.
  std::string buttonName;
  /// Flips on every opening of the settings; the placement hook runs when it was true.
  bool showad = true;
  /// The one-time welcome reward.
  int welcomeReward = 1000;
  static inline engine::Ref<MainMenuController> instance;

  void onCreate() override;
  void onEnable() override;
  void onStart() override;

  // --- Screen flow ---------------------------------------------------------------------------------
  void startGame();
  void backFromModeSelection();
  void OnModeSelection(const std::string& mode);
  void backFromCampaignScreen();
  void backFromSurvivalScreen();
  void nextFromMainMenu(const std::string& GameMode);
  void OnSelectChapter(int index);
  void nextFromlevelSelection();
  void backFomLevelSelection();
  void nextFromGunSelection();
  /// The "coming soon" dialog, for a mission whose scene or level is not there yet.
  void tellMissionNotReady();
  void backeFromGunSelection();
  void OnClickSelectAssault();
  void OnClickSelectSniper();
  void InitModeSelectionScreen();
  void InitSurvivalSelectionScreen();
  engine::Routine showMainMenu(float waitTime);

  // --- Settings, exit and links ---------------------------------------------------------------------
  void settingsOnClick();
  void backFromSetting();
  void OnSensitivityValueChanged();
  void soundsBtnOnClick();
  void setUpSound();
  void OnClickExit();
  void OnClickExitNO();
  void OnClickExitYES();
  void rateUsOnClick();
  void MoreGamesClick();
  void moreGamesOnYes();
  void moreGamesOnNo();
  void OnYesPP();
  void OnConsent();

  // --- Dollars -------------------------------------------------------------------------------------
  void updateDollarsText();
  void showSpendCurrencyParticles();
  /// Credits amountToAd through the flying label, startWait seconds from now.
  engine::Routine showAddCurrencyParticles(int amountToAd, float startWait);
  /// +100 Dollars through the earn animation (the free-cash video's reward).
  void addRewardAfterWatchingAd();
  void takeStartCashOnClick();
  void watchVideoOnClick(const std::string& str);
  void WatchAd();

  void playClick();
  engine::Routine fadeInMusic();
  engine::Routine fadeOutMusic();

  static void reflect(engine::TypeBuilder<MainMenuController>& t);

 private:
  void show(const ObjectRef& object, bool active, const char* field, const char* operation);
  void showGunTab(bool firstList);
  void setBox(const ButtonRef& button, const engine::AssetRef& sprite, const char* field);
  void analytics(const std::string& event);
  void placementHook(EventName placement);
  void startMusicFade(engine::Routine fade);
  void wireButtons();
  engine::Routine hideLater(ObjectRef object, float seconds);
  /// The flying label's own place in the scene, where every credit starts from.
  glm::vec3 creditLabelHome_{0.0f};

  engine::RoutineHandle musicFade_;
  SceneChecks checks_;
};
