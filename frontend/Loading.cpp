/*
 * Runs one background scene load and mirrors its progress on a bar and a label. Both LoadScene
 * forms go through begin, which holds back the scene switch; onUpdate then follows the load each
 * frame, calls the ad hook once past the halfway mark and releases the switch at the ready value.
 */
#include "frontend/Loading.h"

#include <cmath>

#include "engine/core/World.h"
#include "services/IntegrationManager.h"

namespace {
// The engine's progress for a load that is complete and waits for activation.
constexpr float kReadyProgress = 0.9f;
constexpr float kAdHookProgress = 0.5f;
}  // namespace

// Works in whole hundredths of a percent so that trailing zeros can be dropped: 0.455 gives 4550,
// so 45 and 50, shown as "45.5 %"; 0.4205 gives 4205 and "42.05 %".
std::string loadingPercentText(float progress) {
  const long hundredths = std::lround(static_cast<double>(progress) * 10000.0);
  const long whole = hundredths / 100, part = std::labs(hundredths % 100);
  std::string text = std::to_string(whole);
  if (part != 0) {
    text += '.';
    text += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
  }
  return text + " %";
}

void Loading::onStart() {
  if (world().scenes().activeIndex() == 0) LoadScene("MainMenu");
}

void Loading::begin(std::shared_ptr<engine::SceneLoad> load, bool showAds) {
  ShowAds = showAds;
  if (!load || load->failed) return;  // the engine has said why
  // Holds the switch until onUpdate releases it. A failed load returns before this and leaves the
  // earlier operation in place.
  load->allowSceneActivation = false;
  asynchOperation = std::move(load);
}

void Loading::LoadScene(const std::string& SceneName) {
  begin(world().scenes().loadSceneAsync(SceneName), SceneName == "Gameplay");
}

void Loading::LoadScene(int SceneIndex) {
  const auto& list = world().scenes().buildList();
  // The range is checked before the list is read, so an index outside it counts as no gameplay
  // scene.
  const bool gameplay = SceneIndex >= 0 && SceneIndex < static_cast<int>(list.size()) && list[SceneIndex] == "Gameplay";
  begin(world().scenes().loadSceneAsync(SceneIndex), gameplay);
}

void Loading::onUpdate() {
  engine::SceneLoad* load = asynchOperation.get();
  if (!load) return;
  if (engine::ui::Image* bar = checks_.need(*this, LoadingFiller, "LoadingFiller", "showing the progress"))
    bar->setFillAmount(load->progress);
  if (load->progress > kAdHookProgress && ShowAds) {
    if (IntegrationManager* services = IntegrationManager::Instance.get()) services->GameEvent(EventName::OnLoading, 0);
    // Cleared even when no service is there, so the hook is tried once per load.
    ShowAds = false;
  }
  if (load->progress == kReadyProgress) load->allowSceneActivation = true;
  if (engine::ui::Label* text = checks_.need(*this, LoadingPercentage, "LoadingPercentage", "showing the progress"))
    text->setText(loadingPercentText(load->progress));
}

// The casts choose between the LoadScene overloads; the index form gets a name of its own.
void Loading::reflect(engine::TypeBuilder<Loading>& t) {
  t.field("LoadingPercentage", &Loading::LoadingPercentage)
      .field("LoadingFiller", &Loading::LoadingFiller)
      .field("ShowAds", &Loading::ShowAds)
      .method("LoadScene", static_cast<void (Loading::*)(const std::string&)>(&Loading::LoadScene))
      .method("LoadSceneIndex", static_cast<void (Loading::*)(int)>(&Loading::LoadScene));
}
