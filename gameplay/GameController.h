#pragma once
// The hub of a gameplay scene. At scene start it shows the level to play, puts the player at its
// start and opens the level-start screen; during play it turns the HUD buttons into the player's
// input flags and weapon switches, keeps the HUD counters current and counts head shots; it takes
// the two ends of a level (the last kill and the player's death), pays the reward through the
// HUD, runs pause and hint, fades the music and names the level's analytics events.
#include <optional>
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
#include "engine/ui/MiniMap.h"
#include "gameplay/SceneChecks.h"

class WeaponBehavior;
class PlayerWeapons;
class MobleInputController;
class InputControl;
class LevelController;
class UIController;
class FPSPlayer;

class GameController : public engine::Component {
 public:
  // --- Scene values and state, in the design's order ------------------------------------------
  bool isSurvivalMode = false;
  /// The player's weapons; weapons[mainGunIndex] is the selected main gun.
  std::vector<engine::Ref<WeaponBehavior>> weapons;
  engine::Ref<PlayerWeapons> playerWeapons;
  /// The touch layer; input->input is the player's control record.
  engine::Ref<MobleInputController> input;
  /// The level being played, found at start.
  engine::Ref<LevelController> level;
  /// Root of the player, moved to the level's start.
  engine::Ref<engine::GameObject> mainPlayer;
  /// The player's body.
  engine::Ref<engine::GameObject> fpsPlayer;
  engine::Ref<UIController> ui;
  /// The level roots: campaign level n is entry n - 1, a survival wave is entry survivalLevelNo.
  std::vector<engine::Ref<engine::GameObject>> levels;
  /// The health shown: each frame FPSPlayer.hitPoints truncated toward zero.
  int playerHP = 100;
  int headShots = 0;
  /// A grenade or flashbang is in hand and the fire button throws it.
  bool isGrenadeSelected = false;
  int mainGunIndex = 0;
  /// The white-out of the player's own flashbang.
  engine::Ref<engine::GameObject> falseEffectObj;
  /// Grenades in hand: the stored "Grenades", read again every frame.
  int grenadeCount = 0;
  /// Flashbangs in hand: the stored "Flashbang", read again every frame.
  int flashCount = 0;
  std::vector<engine::Ref<engine::GameObject>> segments;
  std::vector<engine::Ref<engine::GameObject>> subsegments;
  engine::Ref<engine::AudioSource> music;
  /// Enemy death sounds (played by the level).
  std::vector<engine::AssetRef> deathClips;
  /// The scene's controller: the first that starts.
  static inline engine::Ref<GameController> instance;
  /// The scene's mini-maps.
  std::vector<engine::Ref<engine::ui::MiniMap>> allMiniMaps;
  engine::Ref<engine::GameObject> mainGunBottun;
  engine::Ref<engine::GameObject> seceondryGunButton;
  engine::Ref<engine::GameObject> shootBtn;
  /// Player start per survival chapter (index = chapter - 1).
  std::vector<engine::Ref<engine::GameObject>> survivalModePosition;
  /// The survival wave to play, 0..9; outlives the scene.
  static inline int survivalLevelNo = 0;
  engine::Ref<engine::GameObject> groundVillage;
  engine::Ref<engine::GameObject> towerVillage;
  std::vector<engine::Ref<engine::GameObject>> towerLevels;
  engine::Ref<engine::GameObject> joyStick;
  /// Ringing after the player's own flashbang.
  std::vector<engine::AssetRef> flashSound;
  /// The level's outcome (complete or failed) has been reported.
  bool twice = false;
  /// The start event has been sent.
  bool once = false;
  bool GamePaused = false;
  engine::Ref<FPSPlayer> _fpsPlayer;
  bool isIconOnMapCreated = false;

  // --- Scene start and frame -------------------------------------------------------------------
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void InitSurvivalLevelArray();

  // --- HUD buttons -----------------------------------------------------------------------------
  void startMissionOnClick();
  void onFireBtnDown();
  void onFireBtnUp();
  void selectMainGun();
  void selectSecondaryGun();
  void selectBomb(int index);
  void throughGrenade(bool status);
  void reloadWeapon();
  void stopReload();
  void Zooming();
  void Crouch(bool status);
  void Jump(bool status);

  // --- Hits ------------------------------------------------------------------------------------
  void AddHeadShot();
  void hitEnemy(int damage, engine::Ref<engine::GameObject> enemyObj, glm::vec3 direction);
  void showFlashEffect();
  void CustomFlashBang();
  void takePlayerDamage(int damageVal);

  // --- The ends of a level, pause, hint and leaving ---------------------------------------------
  void setMissionCompleted();
  void callMissionComplete();
  void setGameOver();
  void pauseGameOnClick();
  void resumeGameOnclick();
  void showHintOnClick();
  void hintGotItOnClick();
  void showHintMenu();
  void takePlayerInput();
  void doubleRewardOnClick();
  void toMainMenu();
  void toNext();
  void replayGame();

  void updateAmmoInfo();
  void creaateIconOnMap();
  void setUpEnvoirment();

  // --- Objectives ------------------------------------------------------------------------------
  void enablePlantBomb();
  void showBombBtn();
  void plantBombOnClick();
  /// Deliberately empty: called when the mission starts and after a plant, and nothing moves.
  void ChangePlayerPosition() {}
  void detotanteBomb();
  void clearBombLevel();
  void hitPipe();
  void setHostageLevelCompleted();
  void hostagesBurnt();

  engine::Routine fadeInMusic();
  engine::Routine fadeOutMusic();

  /// The level's name in its per-level events ("Campaign_Solo_Level_07"), or none when a
  /// survival scene is played in a mode that names no map.
  std::optional<std::string> levelEventName() const;

  static void reflect(engine::TypeBuilder<GameController>& t);

 private:
  void sendEvent(const std::string& name);
  /// prefix + the level's name, when the level has one.
  void sendLevelEvent(const char* prefix);
  InputControl* controls(const char* operation);
  void startWeaponSwitch(int weaponIndex, const char* operation);
  /// The in-level counts and their counters from the stored stocks.
  void readThrowableStock();
  /// The gun the player holds: the one drawn when it is one of `weapons`, else the main gun.
  WeaponBehavior* gunInHand();
  /// One throwable of slot (1 grenade, 2 flashbang) has left the hand: the stock loses it.
  void spendThrowable(int slot);
  /// The throwable of slot, loaded with the stock in hand so that it can be thrown.
  WeaponBehavior* armThrowable(int slot, const char* operation);
  void placePlayer(const engine::GameObject& start, const glm::quat& rotation);
  void showLevel(int index);
  void startMusicFade(engine::Routine fade);

  /// With automatic fire: throws the selected throwable once it is up.
  engine::Routine throwWhenDrawn();
  engine::RoutineHandle musicFade_;
  engine::RoutineHandle autoThrow_;
  /// The hostage level's pipe breaks once.
  bool pipeBroken_ = false;
  SceneChecks checks_;
};
