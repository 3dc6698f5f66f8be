/*
 * Fills the world's registry with the gameplay side of the game in one call: first the shared
 * globals, then the component classes under their names, and last a few static fields. The strings
 * are the keys by which data and calls find a type, so a name has to match its users even where
 * its spelling is odd. Each r.add needs the full class definition, which is why the headers of the
 * registered types are included here.
 */
#include "gameplay/GameplayTypes.h"

#include "engine/core/World.h"
#include "enemies/AI.h"
#include "enemies/EnemyBase.h"
#include "gameplay/BlinkingLight.h"
#include "gameplay/BombCollisionController.h"
#include "gameplay/DifficultySettings.h"
#include "gameplay/DollarsBalance.h"
#include "gameplay/HostageLevelController.h"
#include "gameplay/AccessHud.h"
#include "gameplay/HudLayout.h"
#include "gameplay/LayoutEditor.h"
#include "gameplay/ReloadCue.h"
#include "gameplay/TimerController.h"
#include "gameplay/SelectDifficulty.h"
#include "gameplay/ShotReceiver.h"
#include "gameplay/Fade_InController.h"
#include "gameplay/GameController.h"
#include "gameplay/Globals.h"
#include "gameplay/HUDTextEffectController.h"
#include "gameplay/LevelController.h"
#include "gameplay/NPCSpawner.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/ScoreTextScript.h"
#include "gameplay/UIController.h"
#include "gameplay/WarmupText.h"
#include "gameplay/WaveManager.h"
#include "gameplay/WaveText.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/Ironsights.h"
#include "player/MobleInputController.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponBehavior.h"

void registerGameplayTypes(engine::World& world) {
  // Held by reference, so the entries land in the world's own registry rather than in a copy.
  engine::Registry& r = world.registry();
  registerGlobals(r);
  r.add<DollarsBalance>("DollarsBalance");
  r.add<ReloadCue>("ReloadCue");
  r.add<HudLayout>("HudLayout");
  r.add<AccessHud>("AccessHud");
  r.add<LayoutEditor>("LayoutEditor");

  // The player's and enemies' parts the hub reads. They move to their own subsystems'
  // registration when those are built.
  r.add<InputControl>("InputControl");
  r.add<MobleInputController>("MobleInputController");
  r.add<WeaponBehavior>("WeaponBehavior");
  r.add<PlayerWeapons>("PlayerWeapons");
  r.add<Ironsights>("Ironsights");
  r.add<FPSPlayer>("FPSPlayer");
  r.add<SmoothMouseLook>("SmoothMouseLook");
  r.add<AI>("AI");
  r.add<EnemyBase>("EnemyBase");

  r.add<DifficultySettings>("DifficultySettings");
  r.add<SelectDifficulty>("SelectDifficulty");
  r.add<TimerController>("TimerController");
  r.add<BlinkingLight>("BlinkingLight");
  r.add<BombCollisionController>("BombCollisionController");
  r.add<HostageLevelController>("HostageLevelController");
  r.add<ShotReceiver>("ShotReceiver");
  r.add<LevelController>("LevelController");
  r.add<PlayerTriggerController>("PlayerTriggerController");
  r.add<UIController>("UIController");
  r.add<HUDTextEffectController>("HUDTextEffectController");
  r.add<Fade_InController>("Fade_InController");
  r.add<ScoreTextScript>("ScoreTextScript");
  r.add<GameController>("GameController");
  r.add<NPCSpawner>("NPCSpawner");
  r.add<WaveManager>("WaveManager");
  r.add<WaveText>("WaveText");
  r.add<WarmupText>("WarmupText");

  // These register the addresses of the static members, so a reader by name sees the value of the
  // moment, not the one at registration. The key instanse repeats the member's own spelling;
  // renaming the member does not change the string, and the two would drift apart.
  r.staticField("GameController.survivalLevelNo", &GameController::survivalLevelNo);
  r.staticField("GameController.instance", &GameController::instance);
  r.staticField("LevelController.instance", &LevelController::instance);
  r.staticField("UIController.instanse", &UIController::instanse);
}
