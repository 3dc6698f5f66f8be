/*
 * Exercises the gateway that a ServicesWorld makes from its template: its start, its survival of
 * scene loads, and its answers about ads. Services start only once the world runs, so most tests
 * run a few frames first, and some skip that to see the unstarted state. The static Instance
 * refers to the newest gateway, which the last test shows by adding a second one.
 */
#include <gtest/gtest.h>

#include "engine/app/SandboxComponents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "services/AdIdsManager.h"
#include "tests/services/ServicesFixture.h"

using services_test::ServicesWorld;

namespace {

TEST(Gateway, MadeFromItsTemplateItStartsTheServicesAndOutlivesEverySceneChange) {
  ServicesWorld s;
  // The component types from SandboxComponents.h have to be known to this world's registry before
  // the Sandbox scene is loaded below.
  s.world.registry().add<engine::Spinner>("Spinner");
  s.world.registry().add<engine::Counter>("Counter");
  ASSERT_NE(s.gateway, nullptr);
  EXPECT_EQ(IntegrationManager::Instance.get(), s.gateway);
  ASSERT_TRUE(s.gateway->config);
  EXPECT_EQ(s.gateway->config->bannerPosition, BannerPosition::Top);
  EXPECT_FALSE(s.gateway->isInitialized.Mediation) << "not before the gateway starts";

  s.run(0.05);
  EXPECT_TRUE(s.gateway->isInitialized.Mediation);
  EXPECT_TRUE(s.ads().started());
  EXPECT_TRUE(s.analytics().collectionEnabled());
  EXPECT_EQ(s.analytics().userProperties().at(AnalyticsSink::kSignUpMethod), "Google");
  EXPECT_EQ(s.analytics().minimumSessionSeconds(), 10);
  EXPECT_EQ(s.analytics().sessionTimeoutSeconds(), 30 * 60);
  EXPECT_EQ(s.analytics().eventNames(), std::vector<std::string>{AnalyticsSink::kLoginEvent});

  std::string error;
  // The second pass replaces a scene that was itself loaded here, so the gateway has to survive
  // more than the first change.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(s.world.scenes().loadNow("Sandbox", error)) << error;
    s.run(0.05);
  }
  EXPECT_EQ(IntegrationManager::Instance.get(), s.gateway);
  EXPECT_EQ(s.world.findObjectsOfType<IntegrationManager>().size(), 1u);
  EXPECT_TRUE(s.gateway->HasRewardedVideo());
}

TEST(Gateway, HasAnswersForRewardedVideosAndNoAdsOnly) {
  ServicesWorld s;
  s.run(0.05);
  const std::pair<isAvailable, bool> cases[] = {
      {isAvailable::EngineRewarded, false},       {isAvailable::EngineInterstitial, false},
      {isAvailable::MediationInterstitial, false}, {isAvailable::MediationRewardedVideo, true},
      {isAvailable::MediationOfferWall, false},    {isAvailable::NoAds, true},
  };
  for (auto [what, expected] : cases) EXPECT_EQ(s.gateway->has(what), expected) << static_cast<int>(what);
  // The values are availability, completion and video length in seconds. Taking the video away
  // turns only the rewarded answer to false; NoAds does not depend on it.
  s.ads().setSettings({false, true, 0.5});
  EXPECT_FALSE(s.gateway->has(isAvailable::MediationRewardedVideo));
  EXPECT_TRUE(s.gateway->has(isAvailable::NoAds));
}

TEST(Gateway, PlacementsShowNothingAndChangeNothing) {
  ServicesWorld s;
  s.run(0.05);
  const auto eventsBefore = s.analytics().eventNames();
  engine::LogCapture log;
  // The placements are the values 0 to 9, and each lists the same two requests. The value 10 is
  // the first outside the range and gets an empty list.
  for (int p = 0; p <= 9; ++p) {
    const auto placement = static_cast<EventName>(p);
    s.gateway->GameEvent(placement, 0);
    EXPECT_EQ(s.gateway->placement(placement, 0), (std::vector<adRequest>{adRequest::EngineAds, adRequest::Mediation}));
  }
  EXPECT_TRUE(s.gateway->placement(static_cast<EventName>(10), 0).empty());
  EXPECT_FALSE(s.gateway->showAd(adRequest::Mediation));
  EXPECT_FALSE(s.gateway->ShowMediationInterstitial());
  s.gateway->ShowInterstitial();
  s.run(1);
  EXPECT_EQ(s.analytics().eventNames(), eventsBefore);
  EXPECT_FALSE(s.ads().showing());
  EXPECT_FALSE(s.gateway->BannerAppeared);
  EXPECT_TRUE(s.gateway->HasRewardedVideo());
  // An empty log shows that the refused requests are normal results here and are not reported as
  // problems.
  EXPECT_EQ(log.text(), "");
}

TEST(Gateway, PlacementsAreCalledByNameWithTheirEnumeration) {
  ServicesWorld s;
  const engine::MethodInfo* m = s.world.registry().find("IntegrationManager")->findMethod("placement");
  ASSERT_NE(m, nullptr);
  engine::ReadContext ctx = s.world.readContext();
  engine::Json result;
  // The call by name turns the text "OnGameFail" into its enumerator and the returned requests
  // back into names. "OnVictory" is no enumerator, so the second call fails and leaves the type's
  // name in ctx.error.
  ASSERT_TRUE(m->call(s.gateway, engine::Json::array({"OnGameFail", 0}), ctx, &result)) << ctx.error;
  EXPECT_EQ(result, engine::Json::array({"EngineAds", "Mediation"}));
  EXPECT_FALSE(m->call(s.gateway, engine::Json::array({"OnVictory", 0}), ctx, &result));
  EXPECT_NE(ctx.error.find("EventName"), std::string::npos) << ctx.error;
}

TEST(Gateway, ABannerIsShownOnceAndAFailedOneIsNotRetried) {
  ServicesWorld s;
  s.run(0.05);
  s.gateway->ShowMediationBanner();
  s.gateway->ShowMediationBanner();
  s.run(0.05);
  EXPECT_TRUE(s.gateway->BannerAppeared);
  EXPECT_TRUE(s.ads().bannerDisplayed());

  ServicesWorld unstarted;  // a service that never started fails to load one
  unstarted.gateway->ShowMediationBanner();
  unstarted.run(0.05);
  // BannerAppeared becomes true even though the load failed: it records that a banner was asked
  // for, which is what prevents a retry. Whether one is visible is answered by bannerDisplayed.
  EXPECT_TRUE(unstarted.gateway->BannerAppeared);
  EXPECT_FALSE(unstarted.ads().bannerDisplayed());
}

TEST(Gateway, ASecondGatewayWithoutSettingsTakesOverButStartsNothing) {
  ServicesWorld s;
  engine::LogCapture log;
  auto& bare = s.world.createObject("Bare").addComponent<IntegrationManager>();
  // The takeover happens while the component is being added, before any frame has run; the
  // complaint about the missing settings is checked after the frames below.
  EXPECT_EQ(IntegrationManager::Instance.get(), &bare);
  EXPECT_TRUE(log.contains("a second gateway")) << log.text();
  s.run(0.05);
  EXPECT_FALSE(bare.isInitialized.Mediation);
  EXPECT_FALSE(bare.HasRewardedVideo());
  EXPECT_TRUE(log.contains("no AdIdsManager")) << log.text();
}

}  // namespace
