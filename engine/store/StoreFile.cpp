#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("FFkv"), so a database of another program in its place counts as damaged.
constexpr int kApplicationId = 0x46466B76;
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with; that class is the stored type (INTEGER int, REAL float, TEXT string).
std::string createSchemaSql() {
  const std::string id = std::to_string(kApplicationId);
  const std::string version = std::to_string(kSchemaVersion);
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "PRAGMA application_id = " + id + "; PRAGMA user_version = " + version + "; COMMIT;";
}

struct Answer {
  int code;
  std::string text;
};

// Runs a statement that yields at most one interesting value: the first column of its first row.
Answer ask(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const SqliteStatement statement(raw);
  if (code != SQLITE_OK) return {code, sqlite3_errmsg(db)};
  code = sqlite3_step(raw);
  if (code == SQLITE_DONE) return {SQLITE_OK, ""};
  if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db)};
  const unsigned char* text = sqlite3_column_text(raw, 0);
  return {SQLITE_OK, text ? reinterpret_cast<const char*>(text) : ""};
}

std::optional<StoreValue> columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(statement, column);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) break;
      return StoreValue(static_cast<int>(v));
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(statement, column);
      if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) break;
      return StoreValue(static_cast<float>(v));
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const int bytes = sqlite3_column_bytes(statement, column);
      return StoreValue(std::string(text ? text : "", text ? static_cast<size_t>(bytes) : 0));
    }
    default:
      break;
  }
  return std::nullopt;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int index, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i);
  if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *f);
  return bindText(statement, index, std::get<std::string>(value));
}

// SQLite's check reports one problem per line; the log keeps one line per event.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

bool existsOrUnknown(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) || ec;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

StoreRows StoreFile::open(const std::string& folder, const std::string& fileName) {
  close();
  path_ = (fs::path(folder) / fileName).string();
  openFailure_.clear();
  stopReason_.clear();
  unusableKeys_.clear();
  newerVersion_ = 0;
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    openFailure_ = "cannot create data folder '" + folder + "' (" + ec.message() + ")";
    logError("store: " + openFailure_ + "; values are kept in memory only");
    return {};
  }
  StoreRows rows;
  Outcome outcome = openChecked(rows);
  if (outcome.failure == Failure::Damaged) {
    close();
    rows.clear();
    std::string aside;
    if (!setAside(aside)) {
      openFailure_ = "'" + path_ + "' is damaged (" + outcome.reason + ") and cannot be moved aside";
      logError("store: " + openFailure_ + "; values are kept in memory only");
      return {};
    }
    logWarning("store: '" + path_ + "' is damaged (" + outcome.reason + "); moved to '" + aside +
               "', starting with an empty store");
    outcome = openChecked(rows);
  }
  if (outcome.failure == Failure::Newer) {
    close();
    openFailure_ = stopReason_ = "'" + path_ + "' " + outcome.reason +
                                 "; it is left as it is, and a version of the game that reads it keeps the progress in it";
    logError("store: " + stopReason_);
    return {};
  }
  if (outcome.failure != Failure::None) {
    close();
    openFailure_ = "cannot use '" + path_ + "' (" + outcome.reason + ")";
    logError("store: " + openFailure_ + "; values are kept in memory only");
    return {};
  }
  if (newerVersion_ != 0) {
    logInfo("store: '" + path_ + "' was written by a newer version of the game (store version " +
            std::to_string(newerVersion_) + ", this one writes " + std::to_string(kSchemaVersion) +
            "); its table is one this version reads, so it is used as it is");
  }
  return rows;
}

StoreFile::Outcome StoreFile::openChecked(StoreRows& rows) {
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (code != SQLITE_OK) return failure(code, "opening");
  sqlite3_busy_timeout(raw, 2000);

  // Nothing is written before the file has passed its checks, so a damaged one is set aside as it
  // was found. The check is also the first read of the header, where garbage shows up; three
  // problems are enough to name the damage.
  const Answer check = ask(raw, "PRAGMA quick_check(3)");
  if (check.code != SQLITE_OK) return failure(check.code, "checking");
  if (check.text != "ok") return {Failure::Damaged, "check failed: " + oneLine(check.text)};
  if (Outcome created = createSchemaIfEmpty(); created.failure != Failure::None) return created;
  const Answer app = ask(raw, "PRAGMA application_id");
  const Answer version = ask(raw, "PRAGMA user_version");
  if (app.code != SQLITE_OK) return failure(app.code, "reading the header");
  if (version.code != SQLITE_OK) return failure(version.code, "reading the header");
  if (app.text != std::to_string(kApplicationId)) {
    return {Failure::Damaged,
            "not a store of this game: application id " + app.text + ", version " + version.text};
  }
  if (Outcome checked = checkVersion(version.text); checked.failure != Failure::None) return checked;
  // Whether this version can read the tables is known only once its statements compile; that
  // comes before the journal settings below, which would change a file this version must leave
  // as it is.
  if (Outcome prepared = prepareStatements(); prepared.failure != Failure::None) {
    if (newerVersion_ != 0 && prepared.failure == Failure::Damaged) {
      return {Failure::Newer, "was written by a newer version of the game (store version " +
                                  std::to_string(newerVersion_) + ") with tables this version (store version " +
                                  std::to_string(kSchemaVersion) + ") cannot read"};
    }
    return prepared;
  }

  // FULL syncs on every commit, so a save that returned survives a power cut, not only a kill.
  const Answer sync = ask(raw, "PRAGMA synchronous = FULL");
  if (sync.code != SQLITE_OK) return failure(sync.code, "setting synchronous mode");
  // WAL keeps the last commit readable whenever the process dies, even in the middle of a save.
  const Answer mode = ask(raw, "PRAGMA journal_mode = WAL");
  if (mode.code != SQLITE_OK) return failure(mode.code, "setting the journal mode");
  if (mode.text != "wal") {
    logWarning("store: '" + path_ + "' stays in journal mode '" + mode.text + "' (WAL refused)");
  }
  return readRows(rows);
}

StoreFile::Outcome StoreFile::checkVersion(const std::string& version) {
  int number = 0;
  const char* end = version.data() + version.size();
  const auto [stop, ec] = std::from_chars(version.data(), end, number);
  if (ec != std::errc() || stop != end || number < kSchemaVersion) {
    return {Failure::Damaged, "not a store of this game: version " + version};
  }
  // A later version may add to the file; what it keeps in the table this one knows stays readable.
  if (number > kSchemaVersion) newerVersion_ = number;
  return {};
}

StoreFile::Outcome StoreFile::createSchemaIfEmpty() {
  const Answer objects = ask(db_.get(), "SELECT count(*) FROM sqlite_master");
  if (objects.code != SQLITE_OK) return failure(objects.code, "reading the schema");
  if (objects.text != "0") return {};
  const int code = sqlite3_exec(db_.get(), createSchemaSql().c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return {};
  Outcome outcome = failure(code, "creating the schema");
  if (!sqlite3_get_autocommit(db_.get()))
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return outcome;
}

StoreFile::Outcome StoreFile::prepareStatements() {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&selectAll_, "SELECT key, value FROM kv"},
      {&insert_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)"},
      {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM kv"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    // A plain SQL error here means the tables are not the ones this code writes.
    if (code == SQLITE_ERROR) {
      return {Failure::Damaged, std::string("unexpected schema: ") + sqlite3_errmsg(db_.get())};
    }
    if (code != SQLITE_OK) return failure(code, "preparing statements");
  }
  return {};
}

StoreFile::Outcome StoreFile::readRows(StoreRows& rows) {
  sqlite3_stmt* select = selectAll_.get();
  int code = SQLITE_OK;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int keyBytes = sqlite3_column_bytes(select, 0);
    if (!keyText) continue;
    std::string key(keyText, static_cast<size_t>(keyBytes));
    if (std::optional<StoreValue> value = columnValue(select, 1)) {
      rows.emplace_back(std::move(key), std::move(*value));
    } else {
      logWarning("store: key '" + key + "' in '" + path_ + "' holds a value of no type the store reads; kept as it is");
      unusableKeys_.push_back(std::move(key));
    }
  }
  if (code == SQLITE_DONE) {
    sqlite3_reset(select);
    return {};
  }
  Outcome outcome = failure(code, "reading");
  sqlite3_reset(select);
  rows.clear();
  unusableKeys_.clear();
  return outcome;
}

StoreFile::Outcome StoreFile::failure(int code, std::string_view doing) const {
  const int primary = code & 0xff;
  const Failure kind = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Failure::Damaged
                                                                             : Failure::Unavailable;
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
  return {kind, std::string(doing) + ": " + message};
}

bool StoreFile::setAside(std::string& asidePath) const {
  for (int n = 1; n < 100000; ++n) {
    std::string candidate = path_ + ".damaged-" + std::to_string(n);
    if (existsOrUnknown(candidate) || existsOrUnknown(candidate + "-wal")) continue;
    std::error_code ec;
    fs::rename(path_, candidate, ec);
    if (ec) return false;
    // The log belongs to the damaged file: left here it would be replayed into the fresh one.
    if (existsOrUnknown(path_ + "-wal")) fs::rename(path_ + "-wal", candidate + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    asidePath = std::move(candidate);
    return true;
  }
  return false;
}

bool StoreFile::write(bool wipeFirst, std::span<const StoreChange> changes) {
  writeFailure_.clear();
  if (!db_) return false;
  std::string error;
  bool ok = run(begin_.get(), error);
  if (ok && wipeFirst) ok = run(eraseAll_.get(), error);
  for (const StoreChange& change : changes) {
    if (!ok) break;
    sqlite3_stmt* statement = change.value ? insert_.get() : erase_.get();
    int code = bindText(statement, 1, change.key);
    if (code == SQLITE_OK && change.value) code = bindValue(statement, 2, *change.value);
    if (code != SQLITE_OK) {
      error = sqlite3_errmsg(db_.get());
      sqlite3_clear_bindings(statement);
      ok = false;
      break;
    }
    ok = run(statement, error);
  }
  if (ok) ok = run(commit_.get(), error);
  if (!ok) {
    std::string ignored;
    if (!sqlite3_get_autocommit(db_.get())) run(rollback_.get(), ignored);
    writeFailure_ = "saving to '" + path_ + "' failed (" + error + ")";
    logError("store: " + writeFailure_ + "; the changes stay in memory");
  }
  return ok;
}

bool StoreFile::run(sqlite3_stmt* statement, std::string& error) {
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

void StoreFile::close() {
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  eraseAll_.reset();
  erase_.reset();
  insert_.reset();
  selectAll_.reset();
  db_.reset();
}

}  // namespace engine
