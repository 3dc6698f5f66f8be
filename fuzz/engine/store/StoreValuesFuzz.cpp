// The store's value reading. An input that is an SQLite file is opened as the store file as it
// stands; any other input is lines of "key<TAB>kind<TAB>value" (kind i, r, t or b for integer,
// real, text or blob) written straight into a fresh store file as another program or an older
// version might have, bypassing the store's own typed writes. Then every key is read every way,
// and the store saves over what it read.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

void writeRows(const std::string& file, const std::string& text) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) abort();
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &insert, nullptr) != SQLITE_OK)
    abort();
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto tab1 = line.find('\t');
    if (tab1 == std::string::npos || tab1 + 2 >= line.size()) continue;
    const std::string key = line.substr(0, tab1);
    const char kind = line[tab1 + 1];
    const std::string value = line.substr(tab1 + 2 < line.size() && line[tab1 + 2] == '\t' ? tab1 + 3 : tab1 + 2);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (kind == 'i') sqlite3_bind_int64(insert, 2, std::strtoll(value.c_str(), nullptr, 10));
    else if (kind == 'r') sqlite3_bind_double(insert, 2, std::strtod(value.c_str(), nullptr));
    else if (kind == 'b') sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = fuzz::scratch() / "store";
  engine::LogCapture quiet;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string file = (dir / engine::kStoreFileName).string();

  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.rfind("SQLite format 3", 0) == 0) {
    fuzz::writeFile(file, data, size);
  } else {
    engine::KeyValueStore(dir.string()).save();  // the store's own empty file, schema and all
    writeRows(file, text);
  }
  engine::KeyValueStore store(dir.string());
  for (const std::string& key : store.keys()) {
    store.getInt(key);
    store.getFloat(key);
    store.getString(key);
    if (auto value = store.get(key)) engine::storeTypeName(*value);
  }
  // A mission reward, as the game pays it: through the saturating add every money path uses.
  store.setInt("Dollars", engine::saturatingAdd(store.getInt("Dollars"), 450));
  store.save();
  return 0;
}
