// The tracer pool's bound: a hail of fire never grows it past its size; the newest streaks win.
#include <gtest/gtest.h>

#include "engine/render/TracerPool.h"

namespace engine {
namespace {

TEST(TracerPoolBound, MoreShotsThanItsSizeReplaceTheOldestStreaks) {
  TracerPool tracers;
  // Ten shots to the side first, then a full pool's worth straight ahead.
  for (int i = 0; i < 10; ++i) tracers.add({0, 0, 0}, {20, 0, 0});
  for (std::size_t i = 0; i < TracerPool::kMaxTracers; ++i) tracers.add({0, 0, 0}, {0, 0, 20});
  EXPECT_EQ(tracers.size(), TracerPool::kMaxTracers);
  tracers.update(0.01f);
  std::vector<LineSegment> lines;
  tracers.segments(lines);
  ASSERT_EQ(lines.size(), TracerPool::kMaxTracers);
  for (const LineSegment& l : lines) EXPECT_NEAR(l.to.x, 0.0f, 1e-5f) << "an old streak outlived newer ones";
  tracers.update(10.0f);
  EXPECT_EQ(tracers.size(), 0u);
}

}  // namespace
}  // namespace engine
