#include "services/LocalServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/IntegrationManager.h"

LocalServices::LocalServices(const engine::Time& time, const std::filesystem::path& eventsFile)
    : ads_(time), analytics_(time, eventsFile) {}

LocalServices& installLocalServices(engine::World& world, const std::filesystem::path& dataDir) {
  auto& services = world.addSystem(std::make_unique<LocalServices>(world.time(), dataDir / kEventsFileName));
  world.provide<AdService>(&services.ads());
  world.provide<AnalyticsSink>(&services.analytics());
  return services;
}

IntegrationManager* makeGateway(engine::World& world) {
  engine::GameObject* object = world.instantiate("IntegrationManager", glm::vec3(0), glm::quat(1, 0, 0, 0));
  IntegrationManager* gateway = object ? object->getComponent<IntegrationManager>() : nullptr;
  if (!gateway) {
    engine::logError("services: the template \"IntegrationManager\" made no gateway; ads and analytics are off");
    if (object) world.destroy(*object);
    return nullptr;
  }
  // The gateway keeps itself across scene changes; this covers a template whose gateway starts
  // disabled or hidden, which would otherwise go with the first scene change.
  world.dontDestroyOnLoad(*object);
  return gateway;
}
