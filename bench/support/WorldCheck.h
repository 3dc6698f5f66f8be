#pragma once
// A benchmark whose world came out empty measures nothing and would still print a fast time: each
// one checks what it built before timing it, and an empty world fails the run (the programs exit
// with an error, see BenchMain.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

/// True when at least `wanted` of `what` were built; otherwise the benchmark is marked failed
/// with a message naming what is missing, and the caller returns (or leaves its timed loop).
inline bool built(benchmark::State& state, std::string_view what, std::size_t count, std::size_t wanted = 1) {
  wanted = std::max<std::size_t>(wanted, 1);
  if (count >= wanted) return true;
  const std::string message =
      "empty world: " + std::to_string(count) + " of " + std::to_string(wanted) + " " + std::string(what) + " built";
  state.SkipWithError(message.c_str());
  return false;
}

}  // namespace bench
