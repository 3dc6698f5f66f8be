// The store's changes reach the disk during play: a few seconds after they are made, and before a
// scene goes away, whether or not anyone calls save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/StoreAutosave.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

struct Autosave : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fieldfire-autosave-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<KeyValueStore> store;
  World world;
  Autosave() {
    std::filesystem::remove_all(dir);
    store = std::make_unique<KeyValueStore>(dir.string());
    world.addSystem(std::make_unique<StoreAutosave>(world, *store, 2.0));
  }
  ~Autosave() override {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /// What a fresh start would read from the disk now.
  int onDisk(const char* key) { return KeyValueStore(dir.string()).getInt(key, -1); }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.runFrame(1.f / 60);
  }
};

TEST_F(Autosave, AChangeIsOnDiskWithinTheIntervalAndNotWrittenEveryFrame) {
  run(2.5);  // past the first interval with nothing to save
  store->setInt("Dollars", 750);
  run(0.1);
  EXPECT_EQ(onDisk("Dollars"), 750);  // the interval had passed: saved at once
  store->setInt("Dollars", 900);
  run(1);
  EXPECT_EQ(onDisk("Dollars"), 750);  // not yet: at most one save in two seconds
  run(1.2);
  EXPECT_EQ(onDisk("Dollars"), 900);
  EXPECT_FALSE(store->hasUnsavedChanges());
}

TEST_F(Autosave, PausedTimeStillSaves) {
  world.time().setTimeScale(0);
  store->setInt("LevelsCleared", 3);
  run(2.2);
  EXPECT_EQ(onDisk("LevelsCleared"), 3);
}

}  // namespace
}  // namespace engine
