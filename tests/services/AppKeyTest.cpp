/*
 * Follows the mediation key from the gateway's settings to the places where it could show up: the
 * log, the events file and the field's JSON form. Each case sets the key before the first frame,
 * because the gateway starts the service while the world runs. The second test covers the other
 * direction, reading JSON into the field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "services/AdIdsManager.h"
#include "tests/services/ServicesFixture.h"

using services_test::ServicesWorld;

namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AppKey, IsNeverLoggedPrintedOrSentAndTestModeUsesTheDemonstrationKey) {
  struct Case {
    const char* name;
    bool testMode;
    std::string key;
    bool started;
  };
  const Case cases[] = {
      {"the game's key", false, "c0ffee42", true},
      {"test mode", true, "c0ffee42", true},
      {"a malformed key", false, "c0ffee42zz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the world, so that messages from building and starting the gateway are captured
    // too.
    engine::LogCapture log;
    ServicesWorld s;
    s.gateway->config->TestMode = c.testMode;
    s.gateway->config->mediationAppKey = c.key;
    s.run(0.1);
    s.gateway->SetEvent("PauseButton");

    EXPECT_EQ(s.gateway->isInitialized.Mediation, c.started);
    EXPECT_EQ(s.gateway->HasRewardedVideo(), c.started);
    // With "c0ffee42" in test mode the service has started but uses only the demonstration key;
    // the malformed key leaves both checks false.
    EXPECT_EQ(s.ads().usesKey(c.key), c.started && !c.testMode);
    EXPECT_EQ(s.ads().usesKey(s.ads().demonstrationKey()), c.testMode);

    // All three keys begin with "c0ffee42", so a leak of the malformed key without its "zz" is
    // found as well.
    const std::string secret = c.key.substr(0, 8);
    EXPECT_EQ(log.text().find(secret), std::string::npos) << log.text();
    EXPECT_EQ(fileText(s.dir / "events.jsonl").find(secret), std::string::npos);
    engine::WriteContext ctx = s.world.writeContext();
    const engine::Json shown =
        s.world.registry().find("AdIdsManager")->findField("mediationAppKey")->write(static_cast<engine::Component*>(s.gateway->config.get()), ctx);
    EXPECT_EQ(shown, AdIdsManager::kHiddenKey);
  }
}

TEST(AppKey, ReadingTheHiddenPlaceholderBackKeepsTheKey) {
  ServicesWorld s;
  const engine::FieldInfo* field = s.world.registry().find("AdIdsManager")->findField("mediationAppKey");
  engine::ReadContext ctx = s.world.readContext();
  ASSERT_TRUE(field->read(static_cast<engine::Component*>(s.gateway->config.get()), engine::Json("0badf00d"), ctx));
  ASSERT_TRUE(field->read(static_cast<engine::Component*>(s.gateway->config.get()), engine::Json(AdIdsManager::kHiddenKey), ctx));
  EXPECT_EQ(s.gateway->config->mediationAppKey, "0badf00d");
}

}  // namespace
