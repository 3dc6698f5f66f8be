/*
 * Small steps around launch and the intro: one restores normal time and loads the menu after a
 * splash delay, one loads it on a click, one starts the intro and records it as played, and one
 * just restores normal time.
 */
#include "frontend/StartupSteps.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr float kSplashSeconds = 5.0f;
constexpr int kMainMenuBuildIndex = 1;
}  // namespace

void LoadGame::onCreate() {
  world().time().setTimeScale(1);
  invoke("loadGameLevel", kSplashSeconds);
}

// Loads by build index, while startGameOnClick() loads by name, so reordering the build's scenes
// affects this one.
void LoadGame::loadGameLevel() { world().scenes().loadScene(kMainMenuBuildIndex); }

void IntroSceneController::startGameOnClick() {
  // The cover goes up before the load is requested, so it hides the change of scene.
  if (engine::GameObject* cover = loadingScreen.get()) cover->setActive(true);
  world().scenes().loadScene("MainMenu");
}

void Animation_Controller::onStart() {
  if (engine::GameObject* intro = Anim1.get()) intro->setActive(true);
  if (auto* store = world().service<engine::KeyValueStore>()) store->setString("Animation", "Played");
}

void TimeScaleSetter::onStart() { world().time().setTimeScale(1); }
