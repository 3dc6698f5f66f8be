/*
 * Feeds argument lists to parseCommandLine and checks both ways it can end: true with the values
 * in AppOptions, or false with one exact message. The lists hold no program name, and a value
 * follows its option as a separate string. Each parse gets its own AppOptions, so a value left by
 * one list cannot satisfy the checks on another. Messages are compared whole, so a change of
 * wording in the parser has to be made here too.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

using namespace engine;

namespace {

TEST(CommandLine, GoodOptionsAreRead) {
  AppOptions o;
  std::string error;
  ASSERT_TRUE(parseCommandLine({"--headless", "--scenario", "s.json", "--seed", "42", "--fps", "30", "--data-dir",
                                "/tmp/x", "--difficulty", "2", "--quality", "medium"},
                               o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scenario, "s.json");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.difficulty, 2);
  // Words and digits share one scale: "medium" is stored as 1, and the text "2" further down is
  // stored as 2.
  EXPECT_EQ(o.quality, 1);
  AppOptions p;
  ASSERT_TRUE(parseCommandLine({"--autoplay", "--survival", "2", "--wave", "10"}, p, error)) << error;
  EXPECT_TRUE(p.autoplay);
  EXPECT_EQ(p.survival, 2);
  EXPECT_EQ(p.wave, 10);
  // An unset quality stays empty, which keeps a run that names no level apart from one that asks
  // for level 0.
  EXPECT_FALSE(p.quality.has_value());
  AppOptions q;
  ASSERT_TRUE(parseCommandLine({"--quality", "2"}, q, error)) << error;
  EXPECT_EQ(q.quality, 2);
  AppOptions bake;
  ASSERT_TRUE(parseCommandLine({"--headless", "--scenario", "s.json", "--bake-navigation", "out/Sandbox.navmesh"},
                               bake, error))
      << error;
  EXPECT_EQ(bake.bakeNavigation, "out/Sandbox.navmesh");
  AppOptions r;
  ASSERT_TRUE(parseCommandLine({"--autoplay", "--level", "3", "--record", "run.replay"}, r, error)) << error;
  EXPECT_EQ(r.record, "run.replay");
  AppOptions s;
  ASSERT_TRUE(parseCommandLine({"--headless", "--replay", "run.replay"}, s, error)) << error;
  EXPECT_EQ(s.replay, "run.replay");
  AppOptions b;
  // A replay may be benchmarked, although the table below refuses --benchmark together with
  // --autoplay.
  ASSERT_TRUE(parseCommandLine({"--benchmark", "4", "--replay", "run.replay"}, b, error)) << error;
  EXPECT_EQ(b.benchmark, 4);
}

TEST(CommandLine, WrongOptionsGiveOneMessageNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The rows cover unknown options, missing values, values out of range and options that do not go
  // together. "60x" must be refused as a whole, not read as 60. The two rows about --headless
  // --scenario each leave out a different one of the pair and expect the same message.
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
      {{"--fps"}, "--fps needs a whole number 1..1000"},
      {{"--fps", "0"}, "--fps: \"0\" is not a whole number 1..1000"},
      {{"--fps", "60x"}, "--fps: \"60x\" is not a whole number 1..1000"},
      {{"--level", "26"}, "--level: \"26\" is not a level 1..25"},
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number 0..4294967295"},
      {{"--quality", "ultra"}, "--quality: \"ultra\" is not low, medium or high"},
      {{"--after", "soon"}, "--after: \"soon\" is not seconds, 0 or more"},
      {{"--wave", "3"}, "--wave needs --survival"},
      {{"--level", "2", "--survival", "1"}, "--level and --survival cannot be used together"},
      {{"--bake-navigation"}, "--bake-navigation needs a file"},
      {{"--headless", "--bake-navigation", "a.navmesh"}, "--bake-navigation needs --headless --scenario"},
      {{"--scenario", "s.json", "--bake-navigation", "a.navmesh"}, "--bake-navigation needs --headless --scenario"},
      {{"--record", "run.replay"}, "--record needs --autoplay (a mission played at the window is kept as a replay on its own)"},
      {{"--replay"}, "--replay needs a file"},
      {{"--replay", "a.replay", "--autoplay"}, "--replay cannot be used with --autoplay or --scenario"},
      {{"--benchmark", "0"}, "--benchmark: \"0\" is not a level 1..25"},
      {{"--benchmark", "2", "--autoplay"}, "--benchmark cannot be used with --autoplay, --scenario or --screenshot"},
  };
  for (const Case& c : cases) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, o, error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
