#pragma once
// How the outside services join the program: their types, and the boot step that makes the
// gateway before the first scene.
namespace engine {
class Application;
class World;
}  // namespace engine

/// IntegrationManager, AdIdsManager, RewardedVideoCard, their enumerations and
/// IntegrationManager.Instance.
void registerServiceTypes(engine::World& world);
/// Adds the local ad service and analytics sink, makes the gateway from its template and plugs
/// the scenario runner's "ads" and "events" steps into them. A window run also gets the video
/// card the ad service plays its rewarded videos on.
void bootServices(engine::Application& app);
