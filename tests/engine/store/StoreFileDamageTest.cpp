// What the store does with a file it cannot trust and with a folder it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Overwrites bytes from offset at and leaves the rest of an existing file as it was. Opening for
// both reading and writing fails when the file is missing, so the second open, without
// std::ios::in, creates it.
void writeBytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store file with enough rows to span several pages.
void writeGoodStore(const std::string& folder) {
  // There is no save() call: the destructor writes the rows on return. 200 values of 300 bytes are
  // 60,000 bytes, more than 14 pages of 4096.
  KeyValueStore store(folder);
  for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
}

// One way to leave a bad store file; apply gets the folder and the path of the store file in it,
// which does not exist yet.
struct Damage {
  const char* name;
  std::function<void(const std::string& folder, const std::string& file)> apply;
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string&, const std::string& file) {
       writeBytes(file, std::string(5000, '\x5a') + "not a database");
     }},
    {"another program's database",
     [](const std::string&, const std::string& file) {
       // A sound SQLite file, so opening it works; only the missing kv table shows that it is not
       // a store.
       runSql(file, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
     }},
    {"our header but the table renamed",
     [](const std::string& folder, const std::string& file) {
       writeGoodStore(folder);
       // The rows are all still there, but under a name the store does not look for.
       runSql(file, "ALTER TABLE kv RENAME TO old_kv;");
     }},
    {"overwritten pages",
     [](const std::string& folder, const std::string& file) {
       writeGoodStore(folder);
       // Covers bytes 4096 to 16383. The first page, with the file header, stays whole, so the
       // damage lies deeper in the file.
       writeBytes(file, std::string(3 * 4096, '\xa5'), 4096);
     }},
    {"truncated file",
     [](const std::string& folder, const std::string& file) {
       writeGoodStore(folder);
       // The first page survives, but its header still counts the pages that were cut off.
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
};

// The cases damage the same folder one after another, so the copies set aside count up from 1.
// Each starts from no file at all.
TEST(StoreFileDamage, DamagedFileIsSetAsideWithOneLogLineAndTheStoreStartsEmpty) {
  const test::TempDir dir;
  const std::string file = dir.file(kStoreFileName);
  int n = 0;
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    ++n;
    // The side files go too, since SQLite could otherwise take a leftover -wal for part of the new
    // file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
    damage.apply(dir.path(), file);
    // Read before the store opens, because opening moves the damaged file away.
    const std::string damagedBytes = readBytes(file);
    const std::string aside = file + ".damaged-" + std::to_string(n);
    {
      const LogCapture log;
      KeyValueStore store(dir.path());
      EXPECT_TRUE(log.contains("'" + file + "' is damaged")) << log.text();
      EXPECT_TRUE(log.contains(aside)) << log.text();
      EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
      EXPECT_TRUE(store.isPersistent());
      EXPECT_TRUE(store.keys().empty());
      // A different number in each case, so the reopened store cannot pass with a value from the
      // case before.
      store.setInt("fresh", n);
    }
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not the binary
    // contents.
    EXPECT_TRUE(readBytes(aside) == damagedBytes)
        << "the copy set aside differs from the damaged file";
    const LogCapture log;
    const KeyValueStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("fresh"), n);
    EXPECT_EQ(reopened.keys().size(), 1u);
    // The damage is reported once: opening the replacement must log nothing.
    EXPECT_EQ(log.text(), "");
  }
}

TEST(StoreFileDamage, EmptyFileIsAFreshStoreNotADamagedOne) {
  const test::TempDir dir;
  // Writing no bytes still creates the file, with a length of zero, which SQLite takes as an empty
  // database.
  writeBytes(dir.file(kStoreFileName), "");
  const LogCapture log;
  {
    KeyValueStore store(dir.path());
    store.setString("GameMode", "Campaign");
  }
  EXPECT_EQ(KeyValueStore(dir.path()).getString("GameMode"), "Campaign");
  EXPECT_EQ(log.text(), "");
  EXPECT_FALSE(fs::exists(dir.file(kStoreFileName) + ".damaged-1"));
}

TEST(StoreFileDamage, UnusableFolderOrFileKeepsValuesInMemory) {
  const test::TempDir dir;
  // In the first case the folder cannot be made, as its parent is a plain file; in the second the
  // folder exists, but a directory sits where the store file belongs.
  writeBytes(dir.file("plain-file"), "x");
  fs::create_directory(dir.file("taken"));
  fs::create_directory(dir.file("taken") + "/" + kStoreFileName);
  const std::pair<const char*, std::string> cases[] = {
      {"folder path runs through a file", dir.file("plain-file") + "/data"},
      {"file name taken by a folder", dir.file("taken")},
  };
  for (const auto& [name, folder] : cases) {
    SCOPED_TRACE(name);
    const LogCapture log;
    KeyValueStore store(folder);
    EXPECT_TRUE(log.contains("memory only")) << log.text();
    EXPECT_FALSE(store.isPersistent());
    store.setInt("Dollars", 12);
    EXPECT_EQ(store.getInt("Dollars"), 12);
    // Reads and writes go on working, yet save() must answer false because nothing reached a disk.
    EXPECT_FALSE(store.save());
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Reads one value past the store, as an SQL literal: quote() gives 2 for an integer and '2' for a
// text, so the stored type shows as well. A key without a row gives "(missing)".
std::string storedText(const std::string& file, const char* key) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT quote(value) FROM kv WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
  // Copied before sqlite3_finalize, which frees the column's text.
  std::string text = sqlite3_step(select) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0))
                         : "(missing)";
  sqlite3_finalize(select);
  sqlite3_close(db);
  return text;
}

// A value past the int range or a blob is no store value; a reader learns that it is there and
// unreadable, and the file keeps it until something writes the key.
TEST(StoreFileDamage, ValuesOfNoStoreTypeStayOnDiskAndReadAsUnreadable) {
  const test::TempDir dir;
  const std::string file = dir.file(kStoreFileName);
  { KeyValueStore(dir.path()).setInt("Sound", 1); }
  // The store above has already created kv. 5000000000 does not fit an int, whose maximum is
  // 2147483647, and x'0102' is a blob.
  runSql(file, "INSERT INTO kv VALUES('Dollars', 5000000000), ('LevelsCleared', x'0102');");
  {
    LogCapture log;
    KeyValueStore store(dir.path());
    EXPECT_TRUE(log.contains("key 'Dollars'")) << log.text();
    EXPECT_EQ(store.readInt("Dollars", 0), std::nullopt);
    EXPECT_EQ(store.readFloat("LevelsCleared", 0), std::nullopt);
    EXPECT_EQ(store.getInt("Dollars", 7), 7);
    EXPECT_EQ(store.readInt("Missing", 3), 3);
    // Gives the store something to save, so the checks below show that a save leaves the
    // unreadable "Dollars" alone while "LevelsCleared" is replaced.
    store.setInt("Sound", 0);
    store.setInt("LevelsCleared", 2);
  }
  EXPECT_EQ(storedText(file, "Dollars"), "5000000000");
  EXPECT_EQ(storedText(file, "LevelsCleared"), "2");
  EXPECT_EQ(storedText(file, "Sound"), "0");
  {
    const LogCapture quiet;
    KeyValueStore store(dir.path());
    // A key whose value could not be loaded must still be deletable, so the row has to go from the
    // file.
    store.deleteKey("Dollars");
  }
  EXPECT_EQ(storedText(file, "Dollars"), "(missing)");
}

}  // namespace
}  // namespace engine
