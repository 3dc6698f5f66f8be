#pragma once
// How the outside services join the program: their types, and the boot step that makes the
// gateway before the first scene.
namespace engine {
class Application;
class World;
}  // namespace engine

/// IntegrationManager, AdIdsManager, their enumerations and IntegrationManager.Instance.
void registerServiceTypes(engine::World& world);
/// Adds the local ad service and analytics sink, makes the gateway from its template and plugs
/// the scenario runner's "ads" and "events" steps into them.
void bootServices(engine::Application& app);
