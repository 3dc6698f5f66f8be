/*
 * Turns a small tape into text with replayText, reads it back with parseReplay and checks that
 * frame times, input and game text survive exactly. The damaged cases cut or edit that same text,
 * so the line numbers and frame counts in their messages depend on what sampleTape holds. A tape
 * must carry the running build's id to load, which is why the sample takes it from buildId().
 */
#include <gtest/gtest.h>

#include "engine/app/BuildId.h"
#include "engine/app/ReplayTape.h"

using namespace engine;

namespace {

ReplayTape sampleTape() {
  ReplayTape tape;
  tape.meta = {{"level", 3}, {"seed", 7}, {"build", buildId()}};
  ReplayFrame a;
  a.dt = 1.f / 60.f;
  a.input.touches.push_back({0, TouchAction::Down, glm::vec2(640.25f, 220.f)});
  // This touch has no position, so the reader must keep "none" apart from a position of (0, 0).
  a.input.touches.push_back({0, TouchAction::Up, std::nullopt});
  a.input.keys.emplace_back("leftshift", true);
  a.input.pad.push_back({QueuedInput::PadItem::Axis, 2, glm::vec3(-0.3f, 0.f, 0.f)});
  a.game = "s1 u0:3=1,40=0.25";
  ReplayFrame b;
  b.dt = 1.f / 60.f;  // the same frame time: written once
  ReplayFrame c;
  c.dt = 0.0333f;
  c.input.keys.emplace_back("leftshift", false);
  tape.frames = {a, b, c};
  return tape;
}

TEST(ReplayTape, TextKeepsEveryFrameExactly) {
  const ReplayTape tape = sampleTape();
  ReplayTape back;
  std::string error;
  ASSERT_EQ(parseReplay(replayText(tape), "run.replay", back, error), ReplayLoad::Ok) << error;
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.meta["level"], 3);
  const ReplayFrame& a = back.frames[0];
  // The comparison is exact on purpose: 1/60 has no finite binary form, so text with too few
  // digits would come back as a different float.
  EXPECT_EQ(a.dt, 1.f / 60.f);
  ASSERT_EQ(a.input.touches.size(), 2u);
  EXPECT_EQ(a.input.touches[0].position, glm::vec2(640.25f, 220.f));
  EXPECT_EQ(a.input.touches[1].action, TouchAction::Up);
  EXPECT_FALSE(a.input.touches[1].position.has_value());
  EXPECT_EQ(a.input.keys, (std::vector<std::pair<std::string, bool>>{{"leftshift", true}}));
  ASSERT_EQ(a.input.pad.size(), 1u);
  EXPECT_EQ(a.input.pad[0].value.x, -0.3f);
  EXPECT_EQ(a.game, "s1 u0:3=1,40=0.25");
  // The text leaves out a repeated frame time, so the reader has to carry this one over from the
  // frame before.
  EXPECT_EQ(back.frames[1].dt, 1.f / 60.f);
  EXPECT_TRUE(back.frames[1].input.empty());
  EXPECT_EQ(back.frames[2].dt, 0.0333f);
  EXPECT_EQ(back.frames[2].input.keys[0].second, false);
}

TEST(ReplayTape, DamagedOrForeignFilesAreRefusedNamingTheFile) {
  const std::string whole = replayText(sampleTape());
  ReplayTape other = sampleTape();
  other.meta["build"] = "fieldfire-older";
  std::string badFrame = whole;
  badFrame.replace(badFrame.find("|d"), 2, "|x");
  struct Case {
    std::string text;
    ReplayLoad result;
    const char* says;
  };
  // Each cut reaches a different depth. Dropping the last 6 characters removes exactly "end 3" and
  // its line break, so three whole frames are left without an end line. Keeping 4 characters from
  // "|d0.0333" leaves "|d0.", which breaks off inside frame 3.
  const Case cases[] = {
      {"", ReplayLoad::Unreadable, "run.replay is not a Fieldfire replay"},
      {"{\"level\": 3}\n", ReplayLoad::Unreadable, "run.replay is not a Fieldfire replay"},
      {whole.substr(0, 30), ReplayLoad::Unreadable, "run.replay is cut short: it ends in the middle of its description"},
      {whole.substr(0, whole.size() - 6), ReplayLoad::Unreadable, "run.replay is cut short: it ends after 3 frames"},
      {whole.substr(0, whole.find("|d0.0333") + 4), ReplayLoad::Unreadable, "run.replay is cut short: it ends in the middle of frame 3"},
      {replayText(other), ReplayLoad::OtherBuild, "run.replay was recorded by build fieldfire-older and this is build "},
      {badFrame, ReplayLoad::Unreadable, "run.replay: line 3: not a frame of a replay"},
      {whole.substr(0, whole.rfind("end ")) + "end 9\n", ReplayLoad::Unreadable, "run.replay: line 6: the end line counts 9"},
  };
  for (const Case& c : cases) {
    ReplayTape tape;
    std::string error;
    EXPECT_EQ(parseReplay(c.text, "run.replay", tape, error), c.result) << c.says;
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    // The rest may vary, such as the running build's id.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
}

TEST(ReplayTape, AMissingFileIsNamed) {
  ReplayTape tape;
  std::string error;
  EXPECT_EQ(loadReplay("/nonexistent/run.replay", tape, error), ReplayLoad::Unreadable);
  EXPECT_EQ(error, "cannot read the replay /nonexistent/run.replay");
}

}  // namespace
