#pragma once
// What a web page's tests ask the running game, as JSON text: a value at a scenario address, the
// active scene, and where on the page an object's widget is (so a test taps it with a real
// touch). In a web build the page reaches these through functions its script calls
// (fieldfire_read, fieldfire_scene, fieldfire_locate); elsewhere they serve tests alike.
#include <string>

namespace engine {

class World;
struct ScenarioHooks;

/// {"value": V} or {"error": "..."} for a scenario address ("Globals.currentLevelNumber").
std::string probeRead(World& world, const std::string& address);
/// {"x": X, "y": Y, "width": W, "height": H, "shown": B}: the centre and size of the widget of an
/// object ("MainMenu/MainMenuScreen/Play", or "Type.gameObject") in window points from the
/// top-left (a page's CSS pixels), or {"error": "..."}.
std::string probeLocate(World& world, const std::string& path);

/// Lets the page's script ask this world (a web build's one window run) and hand the controls
/// to the built-in player (fieldfire_autoplay, through the scenario hooks); no-op elsewhere.
void exposeToPage(World& world, ScenarioHooks& hooks);

}  // namespace engine
