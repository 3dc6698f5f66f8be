#pragma once
// The screen of a gameplay scene: the level-start screen, the HUD and its counters, the pause
// menu with sound and sensitivity, the hint menu, the mission-complete screen with its reward and
// double-reward offer, the game-over screen with its continue offer, the objective end screens and
// the loading screen. It pays the reward into the store, raises the cleared level and loads the
// next scene. The game controller drives it; buttons call it directly.
#include <string>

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

class GameController;
class SmoothMouseLook;

class UIController : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using LabelRef = engine::Ref<engine::ui::Label>;

  /// This scene's name, loaded again by the replay button.
  std::string sceneName;
  ObjectRef hudParent;
  ObjectRef levelStartParent, startMissionBtn;
  ObjectRef missionCompleteParent;
  ObjectRef hpParent;
  ObjectRef gameOverParent;
  ObjectRef hintMenuParent, hintBtnObj, hintDeatilObj;
  LabelRef hintDetailText, missionDetailText;
  ObjectRef levelClearHeading, enemiesKilledRow, headShotsRow, healtBonusRow, buttonParent, totalRewardParent,
      centerLine;
  LabelRef totalRewardText, enemiesKilledVal, headShotsVal, healthRemainingVal, enemiesKilledBonus, headShotsBonus,
      healthRemainingBonus;
  ObjectRef hostageLevelCompleteParent;
  ObjectRef loadingScreen;
  /// The objective countdown.
  ObjectRef timerObj;
  ObjectRef flashbangBtn, grenadeBtn;
  ObjectRef flashBangInstructionPopup;
  LabelRef ammoText;
  /// The rounds in reserve of the gun in hand.
  LabelRef ammoReserveText;
  engine::Ref<engine::ui::Image> ammoFillImage;
  LabelRef HPText, grenadeCountText, flashbangCountText;
  /// The head-shot pop-up (it animates itself when shown).
  ObjectRef headShotEffect;
  /// The plant-bomb button's object.
  ObjectRef bombBtn;
  ObjectRef plantBombCompletedParent;
  ObjectRef pauseMenuParent;
  /// Click sound and reward counter sound: the first and second audio source of this object.
  engine::Ref<engine::AudioSource> btnClick, counterSound;
  /// The reward shown on the mission-complete screen.
  int totalRewardEarned = 0;
  engine::Ref<engine::ui::Button> doubleRewardBtn;
  engine::Ref<engine::ui::Slider> sensitivityslider;
  engine::Ref<GameController> gc;
  engine::Ref<engine::ui::Image> soundsImg;
  engine::AssetRef soundsOn, soundsOff;
  engine::Ref<SmoothMouseLook> smoothMouseLook;
  ObjectRef fireButton, autoShootBtn;
  /// The marks on the pause menu's fire-mode options that show which one is in use.
  ObjectRef manualFireChosen, autoFireChosen;
  ObjectRef FailContinueButton;
  bool isAutoAim = true;
  static inline engine::Ref<UIController> instanse;
  LabelRef enemyCount;
  /// What this scene has paid into "Dollars" as its mission reward.
  int totalTemp2 = 0;
  /// The failure ad hook may still be called.
  bool showAds = true;

  void onCreate() override;
  void onEnable() override;

  // --- Called by the game controller and the objectives --------------------------------------------
  engine::Routine showLevelStartDetails(std::string message);
  engine::Routine showHud();
  void updateAmmoInfo(int bulletsLeft, int totalBullets);
  void updateAmmoReserve(int rounds);
  void updateHealth(int health);
  void updateFlashCounter(int val);
  void updateGrenadeCounter(int val);
  /// The enemies-left label.
  void updateEnemyCount(int val);
  void showGrenadeBtns();
  void hideGrenadeBtns();
  void showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                             int healthRemaining, int healthBonusReward);
  void showGameOver();
  void showPauseMenu();
  void hidePauseMenu();
  void showHintDetails(std::string hintText);
  void showHintAndTimer();
  void showHostageLevelComplete();
  void showBombBtn();
  void enableBombBtn();
  void hideBombBtn();
  void showBombTimer();
  /// The double-reward video was watched.
  void doubleReward();
  void playClick();

  // --- Buttons ----------------------------------------------------------------------------------------
  void AutoAimPress(bool isAutoShoot);
  void loadMainMenu(bool isNext);
  void restartLevel();
  /// Plays the mission just lost back from its start in this view (the end screen's
  /// "Watch replay").
  void WatchReplay();
  /// The continue button: a rewarded video, then the player lives on.
  void ResumeGame();
  void afterWatchedRewarded();
  void setUpHUdButton();
  void showFlashBangInstructions();
  void gotFlashBangInstructions();
  void sensitivitySliderOnClick();
  void soundsBtnOnClick();
  void setUpSound();
  void onClickNextSurvivel();
  void onClickRestartSurvivel();
  void onClickReplayLevelSurvivel();

  static void reflect(engine::TypeBuilder<UIController>& t);

 private:
  /// The level-start screen with its text; its start button grows in a moment later.
  void openLevelStart(const std::string& message);
  void showFireMode(bool manual);
  void setText(const LabelRef& label, const std::string& text, const char* field, const char* operation);
  void show(const ObjectRef& object, bool active, const char* field, const char* operation);
  /// Scaled to `from`, shown, and brought to `to` over `seconds`.
  void enter(const ObjectRef& object, float from, float to, float seconds, engine::ui::Ease ease, const char* field);
  void showAd();
  void placementHook(EventName placement);
  void reloadActiveScene(const char* operation);

  SceneChecks checks_;
};
