#pragma once
// The outside services of a desktop or headless run: the local ad service and analytics sink,
// owned by the world for its whole life and offered to the gateway as world.service<AdService>()
// and world.service<AnalyticsSink>(). The ad service's notifications are delivered at the start
// of every frame, on the main thread, as the phone SDKs deliver theirs.
#include <filesystem>
#include <memory>

#include "engine/core/System.h"
#include "services/LocalAdService.h"
#include "services/LocalAnalyticsSink.h"

namespace engine {
class World;
}

class LocalServices : public engine::System {
 public:
  LocalServices(const engine::Time& time, const std::filesystem::path& eventsFile);

  LocalAdService& ads() { return ads_; }
  LocalAnalyticsSink& analytics() { return analytics_; }

  void frameStart() override { ads_.pump(); }

 private:
  LocalAdService ads_;
  LocalAnalyticsSink analytics_;
};

/// The analytics file in a data folder.
inline constexpr const char* kEventsFileName = "events.jsonl";

/// Adds the local services to the world; events go to dataDir/events.jsonl.
LocalServices& installLocalServices(engine::World& world, const std::filesystem::path& dataDir);

class IntegrationManager;
/// Makes the gateway from its template and keeps it across scene changes; null (logged) when the
/// template is missing or broken.
IntegrationManager* makeGateway(engine::World& world);
