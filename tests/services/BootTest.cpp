/*
 * Boots a headless application with the service callbacks and checks that the gateway exists
 * before a scene is loaded. It then drives the gateway through the scenario hooks: ad settings go
 * in as JSON and change what the gateway offers, and logged event names come back out.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/services/ServicesFixture.h"

namespace {

TEST(Boot, TheGatewayExistsBeforeTheFirstSceneAndFeedsTheScenarioSteps) {
  const auto dir = services_test::freshDir();
  {
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    // Lives in the inner scope so that the application is gone before its data folder is removed.
    engine::Application app(options, engine::Application::Game{registerServiceTypes, bootServices, nullptr});
    ASSERT_TRUE(IntegrationManager::Instance) << "made at boot, before any scene";
    ASSERT_TRUE(app.scenarioHooks().events && app.scenarioHooks().ads);

    std::string error;
    EXPECT_TRUE(app.scenarioHooks().ads(engine::Json{{"rewardedAvailable", false}}, error)) << error;
    EXPECT_FALSE(app.scenarioHooks().ads(engine::Json{{"rewardedAvialable", true}}, error));
    EXPECT_NE(error.find("unknown ad setting \"rewardedAvialable\""), std::string::npos) << error;
    // The refused setting left its text in error, which would otherwise show up as the message of
    // a failed scene load.
    error.clear();
    ASSERT_TRUE(app.loadFirstScene("Sandbox", error)) << error;
    app.frame();
    EXPECT_FALSE(IntegrationManager::Instance->HasRewardedVideo());
    EXPECT_TRUE(app.scenarioHooks().ads(engine::Json{{"rewardedAvailable", true}, {"completes", true}}, error));
    EXPECT_TRUE(IntegrationManager::Instance->HasRewardedVideo());

    IntegrationManager::Instance->SetEvent("SettingsButton");
    EXPECT_EQ(app.scenarioHooks().events(), (std::vector<std::string>{AnalyticsSink::kLoginEvent, "SettingsButton"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "events.jsonl"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
