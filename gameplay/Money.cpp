/*
 * Changes the stored balance by reading it, adding with saturation and writing it back.
 */
#include "gameplay/Money.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/store/KeyValueStore.h"

bool addDollars(engine::KeyValueStore& store, long long amount) {
  // Empty means unreadable, which is different from a balance of 0.
  const std::optional<int> balance = store.readInt("Dollars", 0);
  if (!balance) {
    engine::logError("money: the stored \"Dollars\" cannot be read; " + std::to_string(amount) +
                     " not added, the stored value is kept");
    return false;
  }
  store.setInt("Dollars", engine::saturatingAdd(*balance, amount));
  return true;
}
