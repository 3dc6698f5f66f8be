// Which runs hand web pages to the platform's opener: a window the player is at does; headless
// runs, scenarios and the built-in player only record the request, so no test opens a browser.
// Those runs are also the only ones counted as played at a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(PlatformOpener, OnlyAWindowAtThePlayersHandsGetsThePlatformOpener) {
  const struct {
    const char* name;
    bool headless;
    const char* scenario;
    bool autoplay;
    bool opener;
  } cases[] = {
      {"window", false, "", false, true},
      {"headless", true, "", false, false},
      {"scenario in a window", false, "s.json", false, false},
      {"headless scenario", true, "s.json", false, false},
      {"built-in player in a window", false, "", true, false},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("fieldfire-opener-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions options;
    options.headless = c.headless;
    options.scenario = c.scenario;
    options.autoplay = c.autoplay;
    options.dataDir = dir.string();
    Application app(options, {});
    EXPECT_EQ(app.world().app().hasUrlOpener(), c.opener);
    // The same runs are the ones played at a window, where debug keys must leave the keys alone.
    EXPECT_EQ(app.world().app().playedAtWindow(), c.opener);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
