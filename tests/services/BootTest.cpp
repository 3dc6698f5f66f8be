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
    engine::Application app(options, engine::Application::Game{registerServiceTypes, bootServices, nullptr});
    ASSERT_TRUE(IntegrationManager::Instance) << "made at boot, before any scene";
    ASSERT_TRUE(app.scenarioHooks().events && app.scenarioHooks().ads);

    app.scenarioHooks().ads(engine::Json{{"rewardedAvailable", false}});
    {
      engine::LogCapture log;
      app.scenarioHooks().ads(engine::Json{{"rewardedAvialable", true}});
      EXPECT_TRUE(log.contains("unknown ad setting \"rewardedAvialable\"")) << log.text();
    }
    std::string error;
    ASSERT_TRUE(app.loadFirstScene("Sandbox", error)) << error;
    app.frame();
    EXPECT_FALSE(IntegrationManager::Instance->HasRewardedVideo());
    app.scenarioHooks().ads(engine::Json{{"rewardedAvailable", true}, {"completes", true}});
    EXPECT_TRUE(IntegrationManager::Instance->HasRewardedVideo());

    IntegrationManager::Instance->SetEvent("SettingsButton");
    EXPECT_EQ(app.scenarioHooks().events(), (std::vector<std::string>{AnalyticsSink::kLoginEvent, "SettingsButton"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "events.jsonl"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
