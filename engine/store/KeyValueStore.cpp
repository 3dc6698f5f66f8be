/*
 * Serves typed reads and writes from an in-memory map that is filled once from the SQLite file and
 * written back in batches. A write or delete touches only the map and notes its key in changed_;
 * save() later turns those keys into one transaction. Keys whose disk value could not be loaded
 * stay out of the map but are remembered in unusable_, so a typed read can tell them from missing
 * ones. The file object exists even when opening failed, and save() then returns false while reads
 * and writes go on in memory.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreValueRead.h"

namespace engine {

KeyValueStore::KeyValueStore(const std::string& dataDir, const std::string& fileName)
    : file_(std::make_unique<StoreFile>()) {
  for (auto& [key, value] : file_->open(dataDir, fileName))
    values_.emplace(std::move(key), std::move(value));
  // These rows stay on disk until their key is written or deleted, or the whole store is wiped.
  for (const std::string& key : file_->unusableKeys()) unusable_.emplace(key);
}

// The result is dropped, so while saves are held, or when the write fails, unsaved changes end
// with the object.
KeyValueStore::~KeyValueStore() { save(); }

// Logs once per key, whatever type is asked: getInt and then getFloat on the text "plenty" give
// one line.
void KeyValueStore::reportUnreadable(std::string_view key, const char* held, const char* asked) const {
  if (reported_.contains(key)) return;
  reported_.emplace(key);
  // The value itself stays out of the log: it may be long or not text at all.
  logWarning("store: key '" + std::string(key) + "' holds " + held + " that is no " + asked +
             "; read as the default, the stored value is kept");
}

// Meant for a key already looked up in values_ without success.
bool KeyValueStore::unreadableOnDisk(std::string_view key, const char* asked) const {
  if (!unusable_.contains(key)) return false;
  reportUnreadable(key, "a value of no type the store reads", asked);
  return true;
}

void KeyValueStore::forget(std::string_view key) {
  if (const auto found = reported_.find(key); found != reported_.end()) reported_.erase(found);
  if (const auto found = unusable_.find(key); found != unusable_.end()) unusable_.erase(found);
}

std::optional<int> KeyValueStore::readInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  // A missing key yields the fallback, while an unusable one yields nothing, which getInt then
  // turns into the same fallback.
  if (found == values_.end()) return unreadableOnDisk(key, "int") ? std::nullopt : std::optional<int>(fallback);
  const std::optional<int> value = storeValueAsInt(found->second);
  if (!value) reportUnreadable(key, (std::string("a ") + storeTypeName(found->second)).c_str(), "int");
  return value;
}

std::optional<float> KeyValueStore::readFloat(std::string_view key, float fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return unreadableOnDisk(key, "float") ? std::nullopt : std::optional<float>(fallback);
  const std::optional<float> value = storeValueAsFloat(found->second);
  if (!value) reportUnreadable(key, (std::string("a ") + storeTypeName(found->second)).c_str(), "float");
  return value;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
  return readInt(key, fallback).value_or(fallback);
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
  return readFloat(key, fallback).value_or(fallback);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    // Called only for its log line; both cases answer the fallback.
    unreadableOnDisk(key, "string");
    return std::string(fallback);
  }
  // Numbers are not turned into text: a stored int 5 read here is logged and answers the fallback.
  if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
  reportUnreadable(key, (std::string("a ") + storeTypeName(found->second)).c_str(), "string");
  return std::string(fallback);
}

// A key with an unusable disk value looks missing here, without a log line, as it does in hasKey()
// and keys().
std::optional<StoreValue> KeyValueStore::get(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.contains(key); }

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  for (const auto& entry : values_) result.push_back(entry.first);
  std::sort(result.begin(), result.end());
  return result;
}

void KeyValueStore::setInt(std::string_view key, int value) { write(key, value); }

void KeyValueStore::setFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, and no setting means anything with an infinity.
  if (!std::isfinite(value)) {
    logWarning("store: non-finite float for key '" + std::string(key) + "' refused");
    return;
  }
  write(key, value);
}

void KeyValueStore::setString(std::string_view key, std::string value) {
  write(key, std::move(value));
}

void KeyValueStore::write(std::string_view key, StoreValue value) {
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  // The key is marked even when the new value equals the old one, so the next save writes it
  // again.
  if (!changed_.contains(key)) changed_.emplace(key);
  forget(key);
}

void KeyValueStore::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // A key missing from memory is missing from disk too, so there is nothing to record, unless
  // its value on disk could not be loaded.
  if (found == values_.end() && !unusable_.contains(key)) return;
  if (found != values_.end()) values_.erase(found);
  if (!changed_.contains(key)) changed_.emplace(key);
  forget(key);
}

// Earlier changes can be dropped because the wipe removes every row first. After setInt("a", 1),
// deleteAll() and setInt("b", 2), save() empties the table and inserts only b.
void KeyValueStore::deleteAll() {
  values_.clear();
  reported_.clear();
  unusable_.clear();
  changed_.clear();
  wipeOnSave_ = true;
}

bool KeyValueStore::save() {
  // The hold is tested before the check for changes, so a held save returns false even with
  // nothing to write.
  if (!file_->isOpen() || held_) return false;
  if (changed_.empty() && !wipeOnSave_) return true;
  std::vector<StoreChange> changes;
  changes.reserve(changed_.size());
  for (const std::string& key : changed_) {
    const auto found = values_.find(key);
    // The change borrows its key from changed_ and its value from values_, so neither may be
    // altered until the write returns. A null value makes it a delete.
    changes.push_back({key, found == values_.end() ? nullptr : &found->second});
  }
  // On failure changed_ and wipeOnSave_ stay as they are, so the next save repeats the whole
  // batch.
  if (!file_->write(wipeOnSave_, changes)) return false;
  changed_.clear();
  wipeOnSave_ = false;
  persistDataDir();
  return true;
}

bool KeyValueStore::isPersistent() const { return file_->isOpen(); }

std::string KeyValueStore::saveFailure() const {
  // Tested in the same order as in save(), so the reason given matches the check that stopped it.
  if (!file_->isOpen()) return "the store works in memory only: " + file_->openFailure();
  if (held_) return "saves are held";
  return file_->writeFailure();
}

const std::string& KeyValueStore::stopReason() const { return file_->stopReason(); }

}  // namespace engine
