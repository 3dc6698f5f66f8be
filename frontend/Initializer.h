#pragma once
// The start-up scene's first step: the first-run defaults, then, half a second later, the
// loading screen that brings up the first scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class Initializer : public engine::Component {
 public:
  /// The user-interface root the loading screen goes under.
  engine::Ref<engine::GameObject> CanvasObj;
  /// The loading screen (it carries a Loading).
  engine::AssetRef LoadingPrefab;
  std::string YourFirstGameLevelName = "MainMenu";
  static inline engine::Ref<Initializer> Instance;

  void onCreate() override { Instance = this; }
  void onStart() override;
  /// Spawns the loading screen and has it load YourFirstGameLevelName.
  void OnClickOk();
  void SettingOn() {}

  static void reflect(engine::TypeBuilder<Initializer>& t);

 private:
  SceneChecks checks_;
};
