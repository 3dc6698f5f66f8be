#pragma once
// Frame times for the benchmarks that time frames one by one: this thread's processor time (the
// machine may be shared, and a frame preempted by another program's work is not slower), and
// the mean, median and 99th percentile of a run.
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline constexpr double kFrameBudgetUs = 1e6 / 60;

/// Microseconds of processor time this thread spent in f().
template <class F>
double threadMicroseconds(F&& f) {
  timespec a{}, b{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
  f();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) * 1e6 + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-3;
}

struct FrameTimes {
  double mean = 0, p50 = 0, p99 = 0;  // microseconds
};

inline FrameTimes summarise(std::vector<double> us) {
  FrameTimes t;
  if (us.empty()) return t;
  for (double v : us) t.mean += v;
  t.mean /= static_cast<double>(us.size());
  std::sort(us.begin(), us.end());
  auto at = [&](double q) {
    return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))];
  };
  t.p50 = at(0.5);
  t.p99 = at(0.99);
  return t;
}

}  // namespace bench
