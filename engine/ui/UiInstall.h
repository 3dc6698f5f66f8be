#pragma once
// Joins the input and UI layers to a world: registers the widget types and enumerations, adds
// the Input, Tweener, UiSystem, ModalQueue and Localization systems (in that order, so touches
// are gathered before the UI reads them, a modal panel closed by a touch gives way to the next
// in the same frame, and tweens settle before the UI draws), loads the English term table when
// there is one, and fills the scenario runner's click, touch and key steps.
//
// Scenario steps go through Input and hit testing exactly as touches on the screen do, and each
// runs frames so its effect is there for the next step:
//   click — a touch down at the button's centre, one frame, a touch up there, one frame. A hidden
//           button is not touched; one that cannot be used, or is covered, takes nothing.
//   touch — the down, move or up (at the finger's last position), then one frame.
//   key   — the key down or up, then one frame.
#include <functional>
#include <string>

#include "engine/app/ScenarioHooks.h"

namespace engine {
class World;
class GameObject;
class Registry;
}  // namespace engine

namespace engine::ui {

struct UiHost {
  /// Runs one frame of the application.
  std::function<void()> runFrame;
  /// The object an address names (an object, a component of it, or a reference to one); null
  /// with the reason when it does not resolve.
  std::function<GameObject*(const std::string& address, std::string& error)> findObject;
};

/// Every component type of the UI layer under its design name, with the enumerations.
void registerUiTypes(Registry& registry);
void installUi(World& world, ScenarioHooks& hooks, UiHost host);

/// The sprites the renderer generates for widgets, with their native sizes.
struct UiSprite {
  const char* name;
  float width, height;
};
inline constexpr UiSprite kUiSprites[] = {
    {"white", 4, 4}, {"rounded", 64, 64}, {"circle", 128, 128}, {"ring", 128, 128}, {"softdot", 64, 64},
    {"vignette", 256, 256}, {"lens", 512, 512},
};

}  // namespace engine::ui
