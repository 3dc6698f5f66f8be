// Every engine layer joins the application here: its component types, its frame system and its
// scenario hooks. One line per layer.
#include "engine/anim/AnimLayer.h"
#include "engine/app/Address.h"
#include "engine/app/Application.h"
#include "engine/app/SandboxComponents.h"
#include "engine/audio/AudioLayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "engine/render/RenderLayer.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiRenderBridge.h"

namespace engine {

void installEngineLayers(Application& app) {
  Registry& r = app.world().registry();
  r.add<Spinner>("Spinner");
  r.add<Counter>("Counter");
  installAnim(app.world());
  // Headless runs keep the silent backend: same state, no device.
  const bool window = !app.options().headless && app.options().scenario.empty();
  installAudio(app.world(), AudioOptions{window ? AudioBackendKind::Mixer : AudioBackendKind::Silent, {}});
  installNav(app.world(), app.dataDir());
  installPhysics(app.world());
  installRender(app.world());
  // Input and user interface; the scenario's click, touch and key steps run frames of the app.
  ui::UiHost uiHost;
  uiHost.runFrame = [&app] { app.frame(); };
  uiHost.findObject = [&app](const std::string& address, std::string& error) -> GameObject* {
    Resolved r;
    if (!resolveAddress(app.world(), address, r, error)) return nullptr;
    if (r.component) return &r.component->gameObject();
    if (!r.object) error = address + " names a value, not an object";
    return r.object;
  };
  ui::installUi(app.world(), app.scenarioHooks(), std::move(uiHost));
  ui::connectUiToRenderer(app.world());
}

}  // namespace engine
