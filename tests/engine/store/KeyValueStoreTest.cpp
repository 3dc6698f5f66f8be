#include <gtest/gtest.h>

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
// answers the value, the others answer their default, exactly as for a missing key.
void expectReads(const KeyValueStore& store, const std::string& key,
                 const std::optional<StoreValue>& expected) {
  EXPECT_EQ(store.get(key), expected);
  EXPECT_EQ(store.hasKey(key), expected.has_value());
  const int* i = expected ? std::get_if<int>(&*expected) : nullptr;
  const float* f = expected ? std::get_if<float>(&*expected) : nullptr;
  const std::string* s = expected ? std::get_if<std::string>(&*expected) : nullptr;
  EXPECT_EQ(store.getInt(key), i ? *i : 0);
  EXPECT_EQ(store.getInt(key, -7), i ? *i : -7);
  EXPECT_EQ(store.getFloat(key), f ? *f : 0.f);
  EXPECT_EQ(store.getFloat(key, -7.5f), f ? *f : -7.5f);
  EXPECT_EQ(store.getString(key), s ? *s : "");
  EXPECT_EQ(store.getString(key, "fallback"), s ? *s : "fallback");
}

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
       s.setInt("Dollars", 2);
       s.setInt("dollars", 1);
     },
     "Dollars", 2},
    {"overwrite keeps the last type (int to string)",
     [](KeyValueStore& s) {
       s.setInt("Level", 3);
       s.save();
       s.setString("Level", "three");
     },
     "Level", std::string("three")},
    {"overwrite keeps the last type (string to float)",
     [](KeyValueStore& s) {
       s.setString("Volume", "1.5");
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
       s.save();
       s.deleteKey("Dollars");
     },
     "Dollars", std::nullopt},
    {"deleteAll wipes saved and unsaved keys",
     [](KeyValueStore& s) {
       s.setInt("Dollars", 5);
       s.save();
       s.setString("GameMode", "Survival");
       s.deleteAll();
       EXPECT_TRUE(s.keys().empty());
     },
     "Dollars", std::nullopt},
    {"set after deleteAll",
     [](KeyValueStore& s) {
       s.setInt("Dollars", 5);
       s.save();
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
    store.deleteKey("never-set");
    store.setInt("d", 4);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.save());  // nothing left to write
  }
  const KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(reopened.get("a"), StoreValue(2.f));
  EXPECT_EQ(reopened.get("c"), StoreValue("three"));
  EXPECT_EQ(reopened.get("d"), StoreValue(4));
}

TEST(KeyValueStore, KeysAreBoundNotSpliced) {
  const test::TempDir dir;
  const std::string tricky = "x'); DROP TABLE kv; --";
  {
    KeyValueStore store(dir.path());
    store.setString(tricky, "it's \"quoted\"");
    store.setInt(std::string("nul\0key", 7), 9);
  }
  const KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.getString(tricky), "it's \"quoted\"");
  EXPECT_EQ(reopened.getInt(std::string("nul\0key", 7)), 9);
  EXPECT_FALSE(reopened.hasKey("nul"));
}

}  // namespace
}  // namespace engine
