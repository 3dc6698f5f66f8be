#include "gameplay/Money.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

int addMoney(int balance, long long amount) {
  // An int plus anything the callers pass (an int, or the difference of two) fits a long long
  // only when the amount is kept to the int range's width first.
  constexpr long long kWidth = 2LL * std::numeric_limits<int>::max() + 2;
  const long long sum = balance + std::clamp(amount, -kWidth, kWidth);
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool addDollars(engine::KeyValueStore& store, long long amount) {
  const std::optional<int> balance = store.readInt("Dollars", 0);
  if (!balance) {
    engine::logError("money: the stored \"Dollars\" cannot be read; " + std::to_string(amount) +
                     " not added, the stored value is kept");
    return false;
  }
  store.setInt("Dollars", addMoney(*balance, amount));
  return true;
}
