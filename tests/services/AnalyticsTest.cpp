/*
 * Checks the analytics sink both through the gateway of a ServicesWorld and as LocalAnalyticsSink
 * objects built directly on a path. A logged event is expected in the in-memory name list and,
 * where the file can be written, as one JSON object on its own line, which readLines parses back.
 * The tests that build a sink directly make their own folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/reflect/Json.h"
#include "tests/services/ServicesFixture.h"

using services_test::ServicesWorld;

namespace {

// A file that cannot be opened gives an empty vector, because getline then fails at once; the
// tests assert the line count before they index.
std::vector<engine::Json> readLines(const std::filesystem::path& file) {
  std::vector<engine::Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
  return lines;
}

TEST(Analytics, EveryEventGoesToTheFileWithTimeAndSessionAndStaysInMemoryInOrder) {
  ServicesWorld s;
  s.run(0.05);
  s.gateway->SetEvent("Start_Campaign_Solo_Level_07");
  s.run(0.5);
  s.gateway->SetEventWithParam("Shop", "Gun", 3);
  s.gateway->SetEvent("PauseButton");
  // The gateway puts this number at the end of the shutdown event's name.
  s.gateway->currentLevel = 7;
  s.world.quit();
  s.run(0.05);

  const std::vector<std::string> expected = {AnalyticsSink::kLoginEvent, "Start_Campaign_Solo_Level_07", "Shop",
                                             "PauseButton", "FORCEFULLY ... Game Shutdown at level of : 7"};
  EXPECT_EQ(s.analytics().eventNames(), expected);

  const auto lines = readLines(s.dir / "events.jsonl");
  ASSERT_EQ(lines.size(), expected.size());
  // Starts below zero so that the first line passes. The comparison allows equal times, since
  // "Shop" and "PauseButton" are logged with no frame between them.
  double lastTime = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], expected[i]);
    EXPECT_EQ(lines[i]["session"], s.analytics().sessionId());
    EXPECT_GE(lines[i]["time"].get<double>(), lastTime);
    lastTime = lines[i]["time"].get<double>();
  }
  EXPECT_NEAR(lines[2]["time"].get<double>() - lines[1]["time"].get<double>(), 0.5, 1e-3);
  EXPECT_EQ(lines[2]["param"], (engine::Json{{"Gun", 3}}));
  EXPECT_EQ(lines[4]["service"], "engine");
}

TEST(Analytics, ALaterSessionAppendsUnderItsOwnId) {
  const auto dir = services_test::freshDir();
  engine::Time time;
  std::string firstSession;
  {
    // The inner scope ends the first sink before the second one opens the same file, so its
    // session id is copied out while it still exists.
    LocalAnalyticsSink first(time, dir / "events.jsonl");
    first.logEvent("one");
    firstSession = first.sessionId();
  }
  LocalAnalyticsSink second(time, dir / "events.jsonl");
  second.logEvent("two");
  EXPECT_NE(second.sessionId(), firstSession);
  EXPECT_EQ(second.eventNames(), std::vector<std::string>{"two"});
  const auto lines = readLines(dir / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["session"], firstSession);
  EXPECT_EQ(lines[1]["session"], second.sessionId());
  std::filesystem::remove_all(dir);
}

TEST(Analytics, AnUnwritableFileKeepsEventsInMemoryWithOneMessage) {
  const auto dir = services_test::freshDir();
  std::filesystem::create_directories(dir / "events.jsonl");  // a folder where the file should be
  engine::LogCapture log;
  engine::Time time;
  LocalAnalyticsSink sink(time, dir / "events.jsonl");
  sink.logEvent("a");
  sink.logEvent("b");
  EXPECT_EQ(sink.eventNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(log.contains("events are kept in memory only")) << log.text();
  std::filesystem::remove_all(dir);
}

TEST(Analytics, AnEventWithoutANameIsRefusedWithAMessage) {
  ServicesWorld s;
  s.run(0.05);
  engine::LogCapture log;
  s.gateway->SetEvent("");
  EXPECT_EQ(s.analytics().eventNames(), std::vector<std::string>{AnalyticsSink::kLoginEvent});
  EXPECT_TRUE(log.contains("SetEvent")) << log.text();
}

}  // namespace
