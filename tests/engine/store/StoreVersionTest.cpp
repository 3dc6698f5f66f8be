// A store written by a newer version of the game, found after going back to an older one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::runSql;

// Progress saved by this version, then the file as a later version left it.
void writeNewerStore(const std::string& folder, const char* laterChanges) {
  {
    KeyValueStore store(folder);
    store.setInt("Dollars", 12345);
    store.setInt("LevelsCleared", 7);
  }
  // Runs after the block above has closed the store, so the SQL works on a file that already holds
  // both keys.
  runSql(folder + "/" + kStoreFileName, laterChanges);
}

// A file treated as damaged gets ".damaged-" and a number added to its name, so such a name here
// means the newer store was taken for a broken one.
void expectNothingSetAside(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
}

TEST(StoreVersion, ANewerStoreWhoseTableThisVersionReadsIsOpenedInPlaceAndKeepsItsProgress) {
  const test::TempDir dir;
  // The extra column leaves key and value in place, so the table stays readable even though
  // user_version is now 3.
  writeNewerStore(dir.path(), "ALTER TABLE kv ADD COLUMN written INTEGER; PRAGMA user_version = 3;");
  {
    const LogCapture log;
    KeyValueStore store(dir.path());
    EXPECT_TRUE(log.contains("newer version of the game (store version 3")) << log.text();
    EXPECT_FALSE(log.contains("damaged")) << log.text();
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.stopReason().empty());
    EXPECT_EQ(store.getInt("Dollars"), 12345);
    EXPECT_EQ(store.getInt("LevelsCleared"), 7);
    // Writing must work with the extra column present; the reopened store below has to find 12845,
    // not 12345.
    store.setInt("Dollars", 12845);
  }
  expectNothingSetAside(dir.path());
  const KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("Dollars"), 12845);
}

TEST(StoreVersion, ANewerStoreThisVersionCannotReadIsLeftAsItIsAndExplained) {
  const test::TempDir dir;
  // The rows move to kv2 and kv is dropped, which leaves this version no table it knows.
  writeNewerStore(dir.path(),
                  "CREATE TABLE kv2(name TEXT PRIMARY KEY, data) WITHOUT ROWID;"
                  "INSERT INTO kv2 SELECT key, value FROM kv; DROP TABLE kv; PRAGMA user_version = 4;");
  const std::string file = dir.file(kStoreFileName);
  // Taken before the store opens the file, so a change made by opening, by the setInt below or by
  // the destructor would show in the last check.
  const std::string before = readBytes(file);
  {
    const LogCapture log;
    KeyValueStore store(dir.path());
    EXPECT_TRUE(log.contains("newer version of the game (store version 4")) << log.text();
    EXPECT_FALSE(log.contains("damaged")) << log.text();
    EXPECT_FALSE(store.isPersistent());
    // The reason has to name both the store version and the file's path.
    EXPECT_NE(store.stopReason().find("store version 4"), std::string::npos) << store.stopReason();
    EXPECT_NE(store.stopReason().find(file), std::string::npos) << store.stopReason();
    store.setInt("Dollars", 1);
  }
  expectNothingSetAside(dir.path());
  EXPECT_TRUE(readBytes(file) == before) << "the newer store was changed";
}

}  // namespace
}  // namespace engine
