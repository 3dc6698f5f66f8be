#pragma once
// The disk side of the key-value store: one SQLite file, checked when opened, written in batches.
// Private to engine/store; the game talks to KeyValueStore.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// One key to write at save time; a null value deletes the key.
struct StoreChange {
  std::string_view key;
  const StoreValue* value;
};

using StoreRows = std::vector<std::pair<std::string, StoreValue>>;

class StoreFile {
 public:
  /// Opens folder/fileName, creating both when missing, and returns every stored row. A damaged
  /// file is renamed aside to <file>.damaged-N and replaced by an empty one. A file of a newer
  /// version stays where it is: it is used when its table is one this version reads, and
  /// otherwise left closed with stopReason() set. When the file cannot be used at all it stays
  /// closed (isOpen() is false) and the failure is logged.
  StoreRows open(const std::string& folder, const std::string& fileName);
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  /// Why the file is not open (empty while it is).
  const std::string& openFailure() const { return openFailure_; }
  const std::string& stopReason() const { return stopReason_; }
  /// Keys whose stored value is of no type a store value has (a blob, an integer past the int
  /// range); they stay on disk as they are.
  const std::vector<std::string>& unusableKeys() const { return unusableKeys_; }

  /// Applies the changes in one transaction (after deleting every row when wipeFirst is set).
  /// On failure nothing is applied, the error is logged and false returned.
  bool write(bool wipeFirst, std::span<const StoreChange> changes);
  /// Why the last write failed.
  const std::string& writeFailure() const { return writeFailure_; }

 private:
  // Newer: written by a newer version of the game with tables this one cannot read.
  enum class Failure { None, Damaged, Unavailable, Newer };
  struct Outcome {
    Failure failure = Failure::None;
    std::string reason;
  };

  Outcome openChecked(StoreRows& rows);
  Outcome checkVersion(const std::string& version);
  Outcome createSchemaIfEmpty();
  Outcome prepareStatements();
  Outcome readRows(StoreRows& rows);
  Outcome failure(int code, std::string_view doing) const;
  bool setAside(std::string& asidePath) const;
  bool run(sqlite3_stmt* statement, std::string& error);
  void close();

  std::string path_;
  std::string openFailure_;
  std::string writeFailure_;
  std::string stopReason_;
  std::vector<std::string> unusableKeys_;
  // The schema version of a newer game's file that this version uses in place; 0 otherwise.
  int newerVersion_ = 0;
  // Declared in creation order so the statements are finalized before the database closes.
  SqliteDb db_;
  SqliteStatement selectAll_;
  SqliteStatement insert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
};

}  // namespace engine
