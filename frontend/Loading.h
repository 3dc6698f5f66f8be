#pragma once
// The loading screen: loads a scene in the background with a progress bar and a percentage, and
// lets the engine switch once the load is ready. In the start-up scene it loads the main menu
// on its own.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class Loading : public engine::Component {
 public:
  /// The load in progress; none before a load starts.
  std::shared_ptr<engine::SceneLoad> asynchOperation;
  engine::Ref<engine::ui::Label> LoadingPercentage;
  engine::Ref<engine::ui::Image> LoadingFiller;
  /// The ad placement hook is still to be called for this load.
  bool ShowAds = false;

  void onStart() override;
  void onUpdate() override;

  void LoadScene(const std::string& SceneName);
  void LoadScene(int SceneIndex);

  static void reflect(engine::TypeBuilder<Loading>& t);

 private:
  void begin(std::shared_ptr<engine::SceneLoad> load, bool showAds);
  SceneChecks checks_;
};

/// A progress of 0..1 as the label shows it: a percentage with up to two decimals, " %" after
/// it ("42 %", "45.5 %").
std::string loadingPercentText(float progress);
