/*
 * Writes to a KeyValueStore in a temporary folder and checks what its readers answer, from the
 * live object and, where the file matters, from a second store opened on the same folder. A table
 * of small write scripts feeds one shared checker; separate tests cover saving changes and
 * deletes, reading a value as another type, and keys that hold SQL or a NUL byte. Where a test
 * reopens, the writing store sits in its own block, so that its destructor has saved before the
 * second one loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

// Checks every way of reading `key` against what it should hold: the getter of the stored type
// answers the value, and so does getFloat for an int; the others answer their default, exactly as
// for a missing key (no case here holds a whole real or a numeric text).
void expectReads(const KeyValueStore& store, const std::string& key,
                 const std::optional<StoreValue>& expected) {
  // A getter of another type than the stored one logs a line; such lines are expected here and are
  // not checked.
  const LogCapture quiet;
  EXPECT_EQ(store.get(key), expected);
  EXPECT_EQ(store.hasKey(key), expected.has_value());
  // get_if answers null for any type but the stored one, so at most one of i, f and s is set, and
  // for a missing key none is.
  const int* i = expected ? std::get_if<int>(&*expected) : nullptr;
  const float* f = expected ? std::get_if<float>(&*expected) : nullptr;
  const std::string* s = expected ? std::get_if<std::string>(&*expected) : nullptr;
  EXPECT_EQ(store.getInt(key), i ? *i : 0);
  // The second default differs from zero: a getter that ignored its argument would pass the line
  // above and fail here.
  EXPECT_EQ(store.getInt(key, -7), i ? *i : -7);
  // A stored int 500 is expected back from getFloat as 500.f, while a stored 0.3f has no int form
  // and getInt answers its default.
  const std::optional<float> asFloat = f ? std::optional<float>(*f) : i ? std::optional<float>(static_cast<float>(*i)) : std::nullopt;
  EXPECT_EQ(store.getFloat(key), asFloat.value_or(0.f));
  EXPECT_EQ(store.getFloat(key, -7.5f), asFloat.value_or(-7.5f));
  EXPECT_EQ(store.getString(key), s ? *s : "");
  EXPECT_EQ(store.getString(key, "fallback"), s ? *s : "fallback");
}

// One script: act runs on an empty store, then key is read in every way; nullopt in expected means
// that the key must be missing.
struct Case {
  const char* name;
  std::function<void(KeyValueStore&)> act;
  std::string key;
  std::optional<StoreValue> expected;
};

const Case kCases[] = {
    {"missing key", [](KeyValueStore&) {}, "Dollars", std::nullopt},
    {"int", [](KeyValueStore& s) { s.setInt("Dollars", 500); }, "Dollars", 500},
    {"int extremes", [](KeyValueStore& s) { s.setInt("Low", INT_MIN); }, "Low", INT_MIN},
    {"float", [](KeyValueStore& s) { s.setFloat("Sensitivity", 0.3f); }, "Sensitivity", 0.3f},
    {"string", [](KeyValueStore& s) { s.setString("GameMode", "Campaign"); }, "GameMode",
     std::string("Campaign")},
    {"empty key and empty string", [](KeyValueStore& s) { s.setString("", ""); }, "",
     std::string()},
    {"keys are case-sensitive (other case missing)",
     [](KeyValueStore& s) { s.setInt("dollars", 1); }, "Dollars", std::nullopt},
    {"keys are case-sensitive (both kept)",
     [](KeyValueStore& s) {
       // If the two spellings shared one entry, the second write would leave 1 under "Dollars"
       // instead of 2.
       s.setInt("Dollars", 2);
       s.setInt("dollars", 1);
     },
     "Dollars", 2},
    {"overwrite keeps the last type (int to string)",
     [](KeyValueStore& s) {
       s.setInt("Level", 3);
       // Saving in between puts the int in the file first, so the text has to replace a stored
       // value of another type and not just a pending one.
       s.save();
       s.setString("Level", "three");
     },
     "Level", std::string("three")},
    {"overwrite keeps the last type (string to float)",
     [](KeyValueStore& s) {
       s.setString("Volume", "1.5");
       // get() compares the type along with the value, so a leftover text "1.5" would not pass for
       // the float 1.5f.
       s.setFloat("Volume", 1.5f);
     },
     "Volume", 1.5f},
    {"non-finite float refused, old value kept",
     [](KeyValueStore& s) {
       const LogCapture quiet;
       s.setFloat("Volume", 0.25f);
       s.setFloat("Volume", std::nanf(""));
       s.setFloat("Volume", INFINITY);
       EXPECT_TRUE(quiet.contains("Volume"));
     },
     "Volume", 0.25f},
    {"deleteKey of a saved key",
     [](KeyValueStore& s) {
       s.setInt("Dollars", 5);
       // With the key already on disk, a delete that touched only memory would pass the first read
       // and fail after reopening.
       s.save();
       s.deleteKey("Dollars");
     },
     "Dollars", std::nullopt},
    {"deleteAll wipes saved and unsaved keys",
     [](KeyValueStore& s) {
       s.setInt("Dollars", 5);
       s.save();
       // One key is on disk and this one is only pending when deleteAll() runs. The case reads
       // back just "Dollars", so the keys() check is what covers this one.
       s.setString("GameMode", "Survival");
       s.deleteAll();
       EXPECT_TRUE(s.keys().empty());
     },
     "Dollars", std::nullopt},
    {"set after deleteAll",
     [](KeyValueStore& s) {
       s.setInt("Dollars", 5);
       s.save();
       // The wipe must reach the file before the later write does; in the other order the 6 would
       // be gone after reopening.
       s.deleteAll();
       s.setInt("Dollars", 6);
     },
     "Dollars", 6},
};

// Each case is read back twice: at once, and from a second store after the first one was
// destroyed without a final save(), since the destructor saves.
TEST(KeyValueStore, ReadsAnswerTheLastWriteInMemoryAndAfterReopening) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no key carries over from the one before.
    const test::TempDir dir;
    {
      KeyValueStore store(dir.path());
      ASSERT_TRUE(store.isPersistent());
      c.act(store);
      expectReads(store, c.key, c.expected);
    }
    const KeyValueStore reopened(dir.path());
    expectReads(reopened, c.key, c.expected);
  }
}

TEST(KeyValueStore, SaveWritesOnlyWhatChangedAndKeysListsEverything) {
  const test::TempDir dir;
  {
    KeyValueStore store(dir.path());
    store.setInt("b", 1);
    store.setFloat("a", 2.f);
    store.setString("c", "three");
    EXPECT_TRUE(store.save());
    store.deleteKey("b");
    // Deleting a key that was never there must not make the next save() fail.
    store.deleteKey("never-set");
    store.setInt("d", 4);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.save());  // nothing left to write
  }
  const KeyValueStore reopened(dir.path());
  // The order counts too: the keys were written as b, a, c, d, and are expected in ascending order
  // without the deleted b.
  EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(reopened.get("a"), StoreValue(2.f));
  EXPECT_EQ(reopened.get("c"), StoreValue("three"));
  EXPECT_EQ(reopened.get("d"), StoreValue(4));
}

// A value of another type than the reader asks for is read for what it holds; one that holds
// nothing of the kind is logged once, answers the default and stays as it was.
TEST(KeyValueStore, WrongTypedValuesAreReadForWhatTheyHoldAndOthersAreLoggedAndKept) {
  // What one stored value is worth to each reader; nullopt means it is there but cannot be read as
  // that type.
  struct Read {
    const char* name;
    StoreValue stored;
    std::optional<int> asInt;
    std::optional<float> asFloat;
  };
  // The limits at work: 3e9 is above INT_MAX (2147483647) but fits a float, while 1e39 is above
  // the largest float, about 3.4e38, and so fits neither.
  const Read reads[] = {
      {"numeric text", std::string("12345"), 12345, 12345.f},
      {"negative numeric text", std::string("-40"), -40, -40.f},
      {"whole real text", std::string("3.0"), 3, 3.f},
      {"whole real", 12345.0f, 12345, 12345.f},
      {"int read as float", 7, 7, 7.f},
      {"fractional real", 12.5f, std::nullopt, 12.5f},
      {"fractional text", std::string("0.25"), std::nullopt, 0.25f},
      {"real past the int range", 3e9f, std::nullopt, 3e9f},
      {"text past the int range", std::string("99999999999"), std::nullopt, 99999999999.f},
      {"text that is no number", std::string("plenty"), std::nullopt, std::nullopt},
      {"number with more after it", std::string("12 apples"), std::nullopt, std::nullopt},
      {"number with a space before it", std::string(" 12"), std::nullopt, std::nullopt},
      {"text past the float range", std::string("1e39"), std::nullopt, std::nullopt},
      {"infinity as text", std::string("inf"), std::nullopt, std::nullopt},
      {"empty text", std::string(), std::nullopt, std::nullopt},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    const test::TempDir dir;
    KeyValueStore store(dir.path());
    // Just one of these three lines writes, through the setter of the stored type.
    if (const int* i = std::get_if<int>(&r.stored)) store.setInt("Dollars", *i);
    if (const float* f = std::get_if<float>(&r.stored)) store.setFloat("Dollars", *f);
    if (const std::string* s = std::get_if<std::string>(&r.stored)) store.setString("Dollars", *s);
    // Starts after the write, so that the count below sees only lines caused by reads.
    const LogCapture log;
    // For an unreadable value readInt answers nullopt and ignores its default, and getInt turns
    // the same case into the default. That is how a caller tells an unreadable key from a missing
    // one.
    EXPECT_EQ(store.readInt("Dollars", -1), r.asInt);
    EXPECT_EQ(store.getInt("Dollars", -1), r.asInt.value_or(-1));
    EXPECT_EQ(store.readFloat("Dollars", -1.f), r.asFloat);
    EXPECT_EQ(store.getFloat("Dollars", -1.f), r.asFloat.value_or(-1.f));
    const auto lines = std::count(log.text().begin(), log.text().end(), '\n');
    // For 12.5 both int reads fail and both float reads work; for "plenty" all four fail. Either
    // way one line is expected.
    EXPECT_EQ(lines, r.asInt && r.asFloat ? 0 : 1) << "one line for the key, whichever reads fail: " << log.text();
    if (!r.asInt) {
      EXPECT_TRUE(log.contains("key 'Dollars' holds a")) << log.text();
    }
    EXPECT_EQ(store.get("Dollars"), r.stored) << "a read never changes what is stored";
  }

  const test::TempDir dir;
  KeyValueStore store(dir.path());
  store.setString("Dollars", "plenty");
  const LogCapture log;
  for (int i = 0; i < 3; ++i) store.getInt("Dollars");
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << "logged once, not every frame";
  store.setString("Dollars", "lots");
  store.getInt("Dollars");
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 2) << "a new value is reported again";
  EXPECT_EQ(store.readInt("Missing", 5), 5) << "a missing key answers the default";
}

TEST(KeyValueStore, KeysAreBoundNotSpliced) {
  const test::TempDir dir;
  const std::string tricky = "x'); DROP TABLE kv; --";
  {
    KeyValueStore store(dir.path());
    store.setString(tricky, "it's \"quoted\"");
    // The length is given because a plain literal would end at the NUL: 3 + 1 + 3 = 7 characters.
    // A key cut short there would show up as "nul", which the last check rules out.
    store.setInt(std::string("nul\0key", 7), 9);
  }
  const KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.getString(tricky), "it's \"quoted\"");
  EXPECT_EQ(reopened.getInt(std::string("nul\0key", 7)), 9);
  EXPECT_FALSE(reopened.hasKey("nul"));
}

}  // namespace
}  // namespace engine
