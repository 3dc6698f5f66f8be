/*
 * Checks adding a long long amount to an int, where the sum stops at INT_MIN or INT_MAX instead of
 * wrapping round.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/SaturatingAdd.h"

namespace engine {
namespace {

TEST(SaturatingAdd, StopsAtTheEndsOfTheIntRangeAndIsExactInside) {
  struct Case {
    int value;
    long long amount;
    int sum;
  };
  // INT_MAX is 2147483647, so from 2147483600 an amount of 47 lands exactly on it and 46 stays one
  // below.
  const Case cases[] = {
      {2147483600, 450, INT_MAX},
      {2147483600, 47, INT_MAX},
      {2147483600, 46, INT_MAX - 1},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN, -static_cast<long long>(INT_MAX), INT_MIN},
      {INT_MAX, -static_cast<long long>(INT_MIN), INT_MAX},  // the difference of two ints
      {INT_MIN, LLONG_MAX, INT_MAX},
      {INT_MAX, LLONG_MIN, INT_MIN},
      {500, -600, -100},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " + " << c.amount);
    EXPECT_EQ(saturatingAdd(c.value, c.amount), c.sum);
  }
}

}  // namespace
}  // namespace engine
