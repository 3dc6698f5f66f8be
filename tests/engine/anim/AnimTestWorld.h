#pragma once
// A headless world with the animation layer installed, and frames of an exact binary length so
// times in the tests add up without rounding.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimLayer.h"
#include "engine/core/World.h"

namespace anim_test {

inline const std::filesystem::path kTestContent =
    std::filesystem::path(FIELDFIRE_SOURCE_DIR) / "tests/engine/anim/content";

struct AnimWorld : ::testing::Test {
  static constexpr float kFrame = 1.0f / 16;
  engine::World world;
  explicit AnimWorld(engine::WorldOptions options = {}) : world(std::move(options)) { engine::installAnim(world); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  /// Whole frames covering the seconds (which should be a multiple of the frame).
  void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

/// How often a piece of text occurs in another.
inline int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace anim_test
