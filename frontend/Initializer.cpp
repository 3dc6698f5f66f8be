/*
 * Writes the first-run defaults once, waits half a second, then spawns the loading screen and
 * hands it the scene name to load.
 */
#include "frontend/Initializer.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/Loading.h"

namespace {
constexpr float kLoadingDelay = 0.5f;
}

void Initializer::onStart() {
  engine::KeyValueStore* store = checks_.store(*this, "the first-run defaults");
  // The flag is saved together with the default, so later starts leave isManualShoot as the player
  // has it.
  if (store && store->getInt("isfirsttime", 0) == 0) {
    store->setInt("isfirsttime", 1);
    store->setString("isManualShoot", "YES");
    store->save();
  }
  // The method is found by name, so this string has to match the one registered in reflect.
  invoke("OnClickOk", kLoadingDelay);
}

void Initializer::OnClickOk() {
  if (LoadingPrefab.kind != "template" || LoadingPrefab.empty()) {
    checks_.report(*this, "LoadingPrefab names no template", "OnClickOk");
    return;
  }
  engine::GameObject* screen = world().instantiate(LoadingPrefab.name, glm::vec3(0), glm::quat(1, 0, 0, 0));
  if (!screen) return;  // the world has said why
  // A template without a Loading is reported, yet the screen is still put under the canvas below.
  if (Loading* loading = screen->getComponentInChildren<Loading>()) loading->LoadScene(YourFirstGameLevelName);
  else checks_.report(*this, "the template \"" + LoadingPrefab.name + "\" carries no Loading", "OnClickOk");
  if (engine::GameObject* canvas = checks_.need(*this, CanvasObj, "CanvasObj", "OnClickOk"))
    screen->setParent(canvas, false);
}

void Initializer::reflect(engine::TypeBuilder<Initializer>& t) {
  t.field("CanvasObj", &Initializer::CanvasObj)
      .field("LoadingPrefab", &Initializer::LoadingPrefab)
      .field("YourFirstGameLevelName", &Initializer::YourFirstGameLevelName)
      .method("OnClickOk", &Initializer::OnClickOk)
      .method("SettingOn", &Initializer::SettingOn);
}
