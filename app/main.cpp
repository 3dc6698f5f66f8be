// fieldfire: the command line, then the application with the game's subsystems.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "enemies/EnemyTypes.h"
#include "frontend/FrontendTypes.h"
#include "gameplay/Autoplay.h"
#include "gameplay/GameplayTypes.h"
#include "player/PlayerTypes.h"
#include "player/WeaponTypes.h"
#include "services/ServicesSetup.h"

namespace {

// Each subsystem adds its types here, and its boot step below; one line each.
void registerGameTypes(engine::World& world) {
  registerServiceTypes(world);
  registerGameplayTypes(world);
  registerPlayerTypes(world);
  registerFrontendTypes(world);
  registerWeaponTypes(world);
  registerEnemyTypes(world);
  registerAutoplayTypes(world);
}

void bootGame(engine::Application& app) {
  bootServices(app);
  bootPlayer(app);
  installAutoplayHook(app);
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "fieldfire: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << engine::usageText();
    return 0;
  }
  engine::Application app(options, engine::Application::Game{registerGameTypes, bootGame, runAutoplay});
  return app.run();
}
