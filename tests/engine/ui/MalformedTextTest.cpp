// A broken term table (content/text/en.json) once stopped the game at start-up: now the start
// goes on without the table and one line says what is wrong and where.
#include <gtest/gtest.h>

#include "engine/app/ScenarioHooks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiInstall.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/MalformedJson.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

TEST(MalformedText, ABrokenTermTableIsSkippedAtStartWithFileAndPointer) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Menu/Play": )" + nested(R"({"a": )", R"("PLAY")", "}", 100000) + "}", "text/en.json: /Menu~1Play/a/a/a"},
      {R"({"Menu/Play": "PLAY", "Count": 1e400})", "text/en.json: /Count: number too big for a double: 1e400"},
      {R"({"Menu/Play": "PLAY", "Count": )" + hugeInteger() + "}", "text/en.json: /Count: number too big"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    test::TempDir dir;
    const std::filesystem::path content = std::filesystem::path(dir.path()) / "content";
    writeText(content / "text/en.json", text);
    World world{WorldOptions{content, {}, 1}};
    ScenarioHooks hooks;
    LogCapture log;
    ui::installUi(world, hooks, ui::UiHost{});
    EXPECT_EQ(world.system<ui::Localization>()->language(), "");
    EXPECT_TRUE(log.contains(message)) << log.text().substr(0, 500);
    EXPECT_LT(log.text().size(), 400u);
  }
}

}  // namespace
