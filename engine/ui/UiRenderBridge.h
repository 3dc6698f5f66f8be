#pragma once
// Joins the user interface to the renderer: paints the UI draw list over the 3D view and gives
// world-placed widgets the main camera's projection.
namespace engine {
class World;
}

namespace engine::ui {

/// Call once both the render layer and the UI are installed.
void connectUiToRenderer(World& world);

}  // namespace engine::ui
