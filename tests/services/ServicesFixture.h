#pragma once
// A headless world with the local services and the gateway made from its template, as at boot.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "services/IntegrationManager.h"
#include "services/LocalServices.h"
#include "services/ServicesSetup.h"

namespace services_test {

/// A fresh folder per fixture, removed at the end.
inline std::filesystem::path freshDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fieldfire-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}

struct ServicesWorld {
  std::filesystem::path dir = freshDir();
  engine::World world;
  LocalServices& services = (registerServiceTypes(world), installLocalServices(world, dir));
  IntegrationManager* gateway = makeGateway(world);

  ~ServicesWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  LocalAdService& ads() { return services.ads(); }
  LocalAnalyticsSink& analytics() { return services.analytics(); }
  /// Runs frames of dt unscaled seconds until `seconds` have passed.
  void run(double seconds, float dt = 0.05f) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) world.runFrame(dt);
  }
};

}  // namespace services_test
