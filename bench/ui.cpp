// The cost of the UI pass on a HUD-sized widget tree: building the draw list, and a frame whose
// touches are hit-tested and dispatched.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/WorldCheck.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Hud {
  World world;
  ScenarioHooks hooks;
  UiSystem* ui = nullptr;
  Input* input = nullptr;

  explicit Hud(int buttons) {
    // installUi has to run first: the two system pointers fetched next are null until the world
    // has those systems.
    installUi(world, hooks, {});
    ui = world.system<UiSystem>();
    input = world.system<Input>();
    GameObject& root = world.createObject("Hud");
    root.addComponent<Canvas>();
    for (int i = 0; i < buttons; ++i) {
      GameObject& b = world.createObject("Button" + std::to_string(i), &root);
      auto& rt = b.addComponent<RectTransform>();
      rt.sizeDelta = {96, 96};
      // Rows hold 20 buttons, 60 units apart across and 100 up. Button 45 is in column 5 and row
      // 2, at (-300, -100). At 96 wide, neighbours in a row overlap by 36.
      rt.setAnchoredPosition({-600.f + 60.f * static_cast<float>(i % 20), -300.f + 100.f * static_cast<float>(i / 20)});
      b.addComponent<Image>();
      b.addComponent<Button>();
      GameObject& text = world.createObject("Text", &b);
      text.addComponent<RectTransform>().anchorMax = glm::vec2(1);
      text.addComponent<Label>().text = "30/30";
    }
    GameObject& stick = world.createObject("Stick", &root);
    stick.addComponent<RectTransform>().sizeDelta = {200, 200};
    stick.addComponent<Image>();
    stick.addComponent<Joystick>();
  }
};

/// The HUD holds the buttons it was asked for.
bool hudBuilt(benchmark::State& state, Hud& hud) {
  return bench::built(state, "buttons", hud.world.findObjectsOfType<Button>().size(),
                      static_cast<std::size_t>(state.range(0)));
}

void BM_DrawList(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  if (!hudBuilt(state, hud)) return;
  // Consuming the item count keeps the compiler from dropping the result as unused.
  for (auto _ : state) benchmark::DoNotOptimize(hud.ui->rebuildDrawList().items.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(40)->Arg(200);

void BM_FrameWithDrag(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  if (!hudBuilt(state, hud)) return;
  // The finger goes down once, in a frame of its own before the timing starts, so the timed frames
  // queue only moves of that same touch, id 1.
  hud.input->queueTouch(1, TouchAction::Down, glm::vec2(640, 360));
  hud.world.runFrame(1.f / 60);
  float x = 640;
  for (auto _ : state) {
    // x climbs by 1 to 701, then jumps back to 600, so each frame brings a position different from
    // the last and the drag goes on for any number of iterations.
    x = x > 700 ? 600 : x + 1;
    hud.input->queueTouch(1, TouchAction::Move, glm::vec2(x, 360));
    hud.world.runFrame(1.f / 60);
  }
}
BENCHMARK(BM_FrameWithDrag)->Arg(40)->Arg(200);

}  // namespace
