#pragma once
// How the player's body joins the program: the types it adds to the registry, and the boot step
// that lets scenarios write the player's control record.
namespace engine {
class Application;
class World;
}  // namespace engine

/// The walker, sights, camera, footsteps, flashes, hazard and level volumes, platforms and the
/// drag panel, with their enumerations. (The player parts the hub reads are registered by the
/// gameplay types.)
void registerPlayerTypes(engine::World& world);
/// Fills the scenario runner's "input" step: it writes fields of the active player's InputControl.
void bootPlayer(engine::Application& app);
