// After going back to an older version of the game, a store it cannot read stops it at start-up
// with the reason, instead of a game that shows the player no progress.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

TEST(NewerStoreStart, AStoreOfANewerVersionThisOneCannotReadStopsTheProgramWithTheReason) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fieldfire-newer-store-start";
  std::filesystem::remove_all(dir);
  { KeyValueStore(dir.string()).setInt("Dollars", 12345); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / kStoreFileName).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE kv RENAME TO progress; PRAGMA user_version = 2;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.scenario = (dir / "no-such-scenario.json").string();
  std::ostringstream err;
  std::streambuf* before = std::cerr.rdbuf(err.rdbuf());
  int code = 0;
  {
    Application app(options, Application::Game{});
    code = app.run();
  }
  std::cerr.rdbuf(before);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.str().find("fieldfire: cannot start: the saved progress in '" + (dir / kStoreFileName).string() +
                           "' was written by a newer version of the game (store version 2)"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("cannot be read"), std::string::npos) << "stopped before the scenario: " << err.str();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
