// The first start's quality probe: which level frame times afford, that the choice is kept
// so later starts do not measure again, and that a start with nothing kept and no window
// (headless runs, scenarios) starts low without measuring.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/StartingQuality.h"
#include "engine/core/World.h"
#include "engine/render/QualityProbe.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

TEST(QualityProbe, TheMedianFrameTimeChoosesTheLevel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> ms;
    int level;
  };
  const Case cases[] = {
      {{3.0, 3.2, 2.9, 3.1}, 2},
      {{kHighProbeMs, kHighProbeMs, kHighProbeMs}, 2},         // the limit itself still affords high
      {{7.5, 8.0, 9.0, 8.2}, 1},
      {{kMediumProbeMs, kMediumProbeMs}, 1},
      {{12.5, 20.0, 30.0}, 0},
      {{3.0, 3.0, 3.0, 3.0, 90.0}, 2},                           // one slow first frame does not decide
      {{15.0, 15.0, 15.0, 2.0}, 0},                              // nor one lucky frame
      {{nan, -1.0, 0.0, 4.0, 4.0, 4.0}, 2},                      // unusable times are left out
      {{}, 0},
      {{nan, 0.0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ms));
    EXPECT_EQ(qualityForProbeFrameTimes(c.ms), c.level);
  }
}

struct StartingQualityTest : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fieldfire-quality-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  StartingQualityTest() { std::filesystem::remove_all(dir); }
  ~StartingQualityTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TEST_F(StartingQualityTest, TheFirstStartMeasuresOnceAndLaterStartsKeepItsChoice) {
  int probes = 0;
  const auto probe = [&](std::vector<double> ms) {
    return [&probes, ms] {
      ++probes;
      return ms;
    };
  };
  {
    KeyValueStore store(dir.string());
    EXPECT_EQ(startingQuality(store, probe({8.0, 8.5, 9.0})), 1);
    EXPECT_EQ(probes, 1);
  }
  // A later start on the same folder, even on a machine that now measures fast, keeps it.
  KeyValueStore again(dir.string());
  EXPECT_EQ(again.getInt(kProbedQualityKey, -1), 1);
  EXPECT_EQ(startingQuality(again, probe({2.0, 2.0, 2.0})), 1);
  EXPECT_EQ(probes, 1);
  // A kept value that is no level is measured again.
  again.setInt(kProbedQualityKey, 7);
  EXPECT_EQ(startingQuality(again, probe({2.0, 2.0, 2.0})), 2);
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(again.getInt(kProbedQualityKey, -1), 2);
}

TEST_F(StartingQualityTest, WithoutAProbeNothingIsMeasuredOrKept) {
  KeyValueStore store(dir.string());
  EXPECT_EQ(startingQuality(store, {}), 0);
  EXPECT_FALSE(store.hasKey(kProbedQualityKey));
}

TEST_F(StartingQualityTest, AHeadlessStartAppliesTheKeptChoiceAndTheCommandLineWins) {
  {
    KeyValueStore store(dir.string());
    store.setInt(kProbedQualityKey, 2);
    store.save();
  }
  AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  {
    Application app(options, {});
    EXPECT_EQ(app.world().app().qualityLevel(), 2);
  }
  options.quality = 0;
  Application app(options, {});
  EXPECT_EQ(app.world().app().qualityLevel(), 0);
  EXPECT_EQ(app.store().getInt(kProbedQualityKey, -1), 2);  // a run's own level is not kept
}

}  // namespace
}  // namespace engine
