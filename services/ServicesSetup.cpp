/*
 * Connects the ad and analytics services to the engine in two steps. The first gives the registry
 * the enumerations, component types and static field under text names. The second builds the
 * objects in order of dependence: the local services, the scenario hooks that reach into them, the
 * video card if there is a window, and last the gateway. The world owns the services, and the
 * hooks only borrow them.
 */
#include "services/ServicesSetup.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/AdIdsManager.h"
#include "services/IntegrationManager.h"
#include "services/LocalServices.h"
#include "services/RewardedVideoCard.h"

void registerServiceTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  // Each string is spelled exactly like its enumerator, so renaming one in C++ leaves the
  // registered name behind unless both change.
  r.enumeration<EventName>("EventName", {{"OnLoading", EventName::OnLoading},
                                         {"OnHomeButton", EventName::OnHomeButton},
                                         {"OnNextButton", EventName::OnNextButton},
                                         {"OnReplayButton", EventName::OnReplayButton},
                                         {"OnGamePause", EventName::OnGamePause},
                                         {"OnGameFail", EventName::OnGameFail},
                                         {"OnGameComplete", EventName::OnGameComplete},
                                         {"OnMoreGames", EventName::OnMoreGames},
                                         {"OnExitScreen", EventName::OnExitScreen},
                                         {"OnSettingsScreen", EventName::OnSettingsScreen}});
  r.enumeration<isAvailable>("isAvailable", {{"EngineRewarded", isAvailable::EngineRewarded},
                                             {"EngineInterstitial", isAvailable::EngineInterstitial},
                                             {"MediationInterstitial", isAvailable::MediationInterstitial},
                                             {"MediationRewardedVideo", isAvailable::MediationRewardedVideo},
                                             {"MediationOfferWall", isAvailable::MediationOfferWall},
                                             {"NoAds", isAvailable::NoAds}});
  r.enumeration<adRequest>("adRequest",
                           {{"EngineAds", adRequest::EngineAds}, {"Mediation", adRequest::Mediation}, {"None", adRequest::None}});
  r.enumeration<BannerPosition>("BannerPosition", {{"Top", BannerPosition::Top}, {"Bottom", BannerPosition::Bottom}});
  r.add<AdIdsManager>("AdIdsManager");
  r.add<IntegrationManager>("IntegrationManager");
  r.add<RewardedVideoCard>("RewardedVideoCard");
  // Registered by address, so the registry refers to the static itself and not to its value at
  // this moment.
  r.staticField("IntegrationManager.Instance", &IntegrationManager::Instance);
}

void bootServices(engine::Application& app) {
  engine::World& world = app.world();
  LocalServices& services = installLocalServices(world, app.dataDir());
  engine::ScenarioHooks& hooks = app.scenarioHooks();
  // Capturing the reference binds to the object the world owns, so the hook outlives this function
  // but must not run after the world is gone. Names are gathered anew on each call, from memory,
  // so an unwritable events file loses none.
  hooks.events = [&services] { return services.analytics().eventNames(); };
  hooks.ads = [&services](const engine::Json& settings, std::string& error) {
    return services.ads().applySettings(settings, error);
  };
  // A player in a window sees the video and decides how it ends; headless runs have nobody to
  // watch, so the service's timed outcome stands in.
  if (!app.options().headless) installRewardedVideoCard(world, services.ads());
  // Comes last so that the gateway finds both services already provided. A null result is ignored:
  // makeGateway has logged it, and boot goes on without ads or analytics.
  makeGateway(world);
}
