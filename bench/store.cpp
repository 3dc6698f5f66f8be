// The key-value store: a batch of writes with the save that puts them on disk, and reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/WorldCheck.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr int kKeys = 1000;

std::vector<std::string> makeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("Key" + std::to_string(i));
  return keys;
}

// A folder of its own for one benchmark run, removed at the end.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fieldfire-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. On
    // failure path_ stays empty, which callers test before making a store.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code overload reports a failed removal without throwing out of the destructor. The
  // benchmarks declare the folder before the store, so the store is destroyed first.
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_SetThousandIntsAndSave(benchmark::State& state) {
  const BenchDir dir;
  if (dir.path().empty()) return state.SkipWithError("no temporary folder");
  const std::vector<std::string> keys = makeKeys();
  engine::KeyValueStore store(dir.path());
  if (!bench::built(state, "stores on disk", store.isPersistent() ? 1 : 0)) return;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Round 1 writes 1 to 1000 and round 2 writes 2 to 1001, so each key's value differs from the
    // one last saved.
    for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], round + i);
    if (!store.save()) return state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SetThousandIntsAndSave)->Unit(benchmark::kMillisecond);

void BM_GetInt(benchmark::State& state) {
  const BenchDir dir;
  if (dir.path().empty()) return state.SkipWithError("no temporary folder");
  const std::vector<std::string> keys = makeKeys();
  engine::KeyValueStore store(dir.path());
  for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], i);
  std::size_t stored = 0;
  // The fallback -1 lies outside the stored values 0 to 999, so a missing key is not counted, not
  // even Key0, whose value is 0.
  for (int i = 0; i < kKeys; ++i) stored += store.getInt(keys[i], -1) == i;
  if (!bench::built(state, "keys", stored, kKeys)) return;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(keys[next]));
    // The index goes back to 0 after the last key, so the reads cycle through all the keys.
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
