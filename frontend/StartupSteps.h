#pragma once
// The other ways a start-up scene can reach the main menu, and its small helpers: a timed splash,
// an intro screen's start button, the intro animation and the time-scale reset.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

/// Loads build index 1 five seconds after it is made.
class LoadGame : public engine::Component {
 public:
  void onCreate() override;
  void loadGameLevel();

  static void reflect(engine::TypeBuilder<LoadGame>& t) { t.method("loadGameLevel", &LoadGame::loadGameLevel); }
};

class IntroSceneController : public engine::Component {
 public:
  /// The cover shown while the menu loads.
  engine::Ref<engine::GameObject> loadingScreen;

  void startGameOnClick();

  static void reflect(engine::TypeBuilder<IntroSceneController>& t) {
    t.field("loadingScreen", &IntroSceneController::loadingScreen)
        .method("startGameOnClick", &IntroSceneController::startGameOnClick);
  }
};

class Animation_Controller : public engine::Component {
 public:
  /// The intro animation.
  engine::Ref<engine::GameObject> Anim1;

  void onStart() override;

  static void reflect(engine::TypeBuilder<Animation_Controller>& t) { t.field("Anim1", &Animation_Controller::Anim1); }
};

/// Sets the time scale back to 1 when its scene starts (a scene left while paused stays paused).
class TimeScaleSetter : public engine::Component {
 public:
  void onStart() override;

  static void reflect(engine::TypeBuilder<TimeScaleSetter>&) {}
};
