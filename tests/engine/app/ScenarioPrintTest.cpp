// What a scenario prints comes from the store and the world as well as from its file: a stored
// string that is not UTF-8 (a damaged or hand-edited store) is printed with U+FFFD in place of
// the bad bytes instead of aborting the run.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

TEST(ScenarioPrint, AStoredStringThatIsNotUtf8IsPrintedWithReplacement) {
  test::TempDir dir;
  KeyValueStore store(dir.path());
  store.setString("Name", "Ana\xff\xfe!");
  World world;
  std::ostringstream out;
  ScenarioRunner::Host host;
  host.world = &world;
  host.store = &store;
  host.frame = [&world] { world.runFrame(1.f / 60); };
  host.loadFirstScene = [](const std::string&, std::string&) { return true; };
  host.out = &out;
  ScenarioRunner runner(host);
  const Json scenario = Json::parse(R"({"steps": [{"storeGet": "Name"}, {"storeGet": "Name", "type": "string"},
                                                  {"expectStore": "Name", "equals": "Ana"}]})");
  EXPECT_EQ(runner.run(scenario, "print.json"), 1);
  const std::string replaced = "Ana\xEF\xBF\xBD\xEF\xBF\xBD!";
  EXPECT_NE(out.str().find(R"({"storeGet":"Name","value":")" + replaced + "\"}\n" + R"({"storeGet":"Name","value":")" +
                           replaced + "\"}"),
            std::string::npos)
      << out.str();
  // The failed check prints the actual value the same way.
  EXPECT_NE(out.str().find(R"("actual":")" + replaced + "\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("0 passed, 1 failed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine
