#pragma once
// The persistent key-value store: ints, floats and strings by key, read from memory, kept on disk
// in an SQLite file of the data folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

class StoreFile;

inline constexpr const char* kStoreFileName = "store.sqlite3";

/// Keys are case-sensitive text. Every write is seen at once by every read; save() puts the keys
/// changed since the last save on disk in one transaction, and the destructor saves too (a clean
/// exit keeps everything). A kill at any moment leaves the last saved state on disk.
///
/// A key keeps the type it was last written with; get() tells it. A read as another type answers
/// what the value holds when it holds one: getInt reads a whole real (12345.0) or a numeric text
/// ("12345") as that int, getFloat reads an int or a numeric text. A value that holds nothing of
/// the kind asked for (a fractional real or the text "plenty" for getInt) is logged once and
/// answers the caller's default, as a missing key does; readInt and readFloat tell that case
/// apart, so a writer that adds to what it read can leave such a value alone.
///
/// Nothing here throws or crashes on a bad file: a damaged file is moved aside to
/// <file>.damaged-N with one log line and the store starts empty; when the folder or file cannot
/// be used at all, the failure is logged and the store keeps working in memory only. A file of a
/// newer version of the game is never moved: it is used in place when its table is one this
/// version reads, and otherwise left untouched, with stopReason() saying why.
/// Not thread-safe: use one store from one thread.
class KeyValueStore {
 public:
  /// Opens (or creates) dataDir/fileName, creating the folder when missing.
  explicit KeyValueStore(const std::string& dataDir, const std::string& fileName = kStoreFileName);
  /// Saves.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  /// The fallback for a missing key, the value read as an int, or nothing (logged) when the key
  /// holds a value that is no int.
  std::optional<int> readInt(std::string_view key, int fallback = 0) const;
  std::optional<float> readFloat(std::string_view key, float fallback = 0.f) const;
  /// The stored value with its type, or nothing for a missing key.
  std::optional<StoreValue> get(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  /// Every key, sorted.
  std::vector<std::string> keys() const;

  void setInt(std::string_view key, int value);
  /// A NaN or infinite value is refused with a log line; the key keeps what it held.
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  void deleteKey(std::string_view key);
  void deleteAll();

  /// Writes the changes since the last save in one transaction. False when they could not be
  /// written (logged; they stay in memory and go with the next save) or the store is in memory
  /// only.
  bool save();
  /// While held, save() writes nothing (and says so): the changes stay in memory until the hold
  /// is let go, so a stand-in state (a replay's) never reaches the disk, whatever ends the game.
  void holdSaves(bool held) { held_ = held; }
  bool savesHeld() const { return held_; }
  /// Whether anything changed since the last save that went to disk.
  bool hasUnsavedChanges() const { return !changed_.empty() || wipeOnSave_; }
  /// False when the store works in memory only.
  bool isPersistent() const;
  /// Why the last save() failed.
  std::string saveFailure() const;
  /// Why the game should not run on this store, or empty: the file on disk holds progress of a
  /// newer version that this one cannot read, and playing on would show the player none of it.
  const std::string& stopReason() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  void reportUnreadable(std::string_view key, const char* held, const char* asked) const;
  /// Whether a read of a key missing from memory is an unreadable one (logged) or a missing key.
  bool unreadableOnDisk(std::string_view key, const char* asked) const;
  void forget(std::string_view key);
  void write(std::string_view key, StoreValue value);

  std::unique_ptr<StoreFile> file_;
  std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> values_;
  // Keys written or deleted since the last save; a deleted key is one missing from values_.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> changed_;
  bool wipeOnSave_ = false;
  bool held_ = false;
  // Keys whose unreadable value was logged; a write or delete lets the next bad read log again.
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> reported_;
  // Keys on disk whose value could not be loaded at all: every read of them is an unreadable one.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> unusable_;
};

}  // namespace engine
