/*
 * Hands the world, and later the application, to the subsystems' own registration and boot
 * functions in a fixed order; a new subsystem takes part only once its calls are added here.
 */
#include "app/GameSetup.h"

#include "enemies/EnemyTypes.h"
#include "frontend/FrontendTypes.h"
#include "gameplay/Autoplay.h"
#include "gameplay/GameplayTypes.h"
#include "player/PlayerTypes.h"
#include "player/WeaponTypes.h"
#include "services/ServicesSetup.h"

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
