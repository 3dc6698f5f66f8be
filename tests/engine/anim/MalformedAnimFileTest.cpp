// Motion and animator files that once crashed the game or were read as something they did not
// say: each is refused with one line naming the file and the JSON pointer.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/MotionClip.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/MalformedJson.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

// These go through the file loaders rather than the in-memory parsers, since some of the faults,
// such as a number too big for a double, arise while the text itself is read.
TEST(MalformedAnimFiles, AreRefusedWithFileAndPointer) {
  enum class Kind { Motion, Animator };
  struct Case {
    Kind kind;
    std::string text;
    std::string message;
  };
  // Ends just before the compared number; a case appends the number and "}]}]}]}", which closes
  // the condition, the transition, the layer and the root with the lists between them.
  const std::string intCondition =
      R"({"parameters": {"N": {"type": "int"}}, "layers": [{"states": {"Idle": {"length": 1}, "Fire": {"length": 1}},
          "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"parameter": "N", "equals": )";
  // A double ends near 1.8e308, so 1e400 cannot be held. 18446744073709551615 is 2^64 - 1: a valid
  // unsigned 64-bit integer, yet too large for an int parameter.
  const Case cases[] = {
      {Kind::Motion, R"({"keys": [{"time": 0, "position": )" + nested("[", "0", "]", 100000) + "}]}",
       "bad.json: /keys/0/position/0/0/0"},
      {Kind::Motion, R"({"length": 1e400, "keys": [{"time": 0}]})",
       "bad.json: /length: number too big for a double: 1e400"},
      {Kind::Motion, R"({"keys": [{"time": )" + hugeInteger() + "}]}",
       "bad.json: /keys/0/time: number too big for a double: 7777"},
      {Kind::Animator, R"({"layers": )" + nested(R"([{"states": )", "{}", "}]", 50000) + "}",
       "bad.json: /layers/0/states/0/states/0"},
      {Kind::Animator, intCondition + "1e400}]}]}]}",
       "bad.json: /layers/0/transitions/0/conditions/0/equals: number too big for a double: 1e400"},
      {Kind::Animator, intCondition + "18446744073709551615}]}]}]}",
       "bad.json: /layers/0/transitions/0/conditions/0/equals: 18446744073709551615 is out of range"},
  };
  test::TempDir dir;
  const std::string file = dir.file("bad.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case overwrites the same file, so the expected name is the same throughout.
    writeText(file, c.text);
    std::string error;
    if (c.kind == Kind::Motion) {
      MotionClip out;
      EXPECT_FALSE(loadMotionClip(file, "bad.json", out, error));
    } else {
      AnimatorController out;
      EXPECT_FALSE(loadAnimatorController(file, "bad.json", out, error));
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 500);
    // A pointer spelled out through 100000 nested lists would be enormous; the message has to stay
    // short however deep the input goes.
    EXPECT_LT(error.size(), 400u);
  }
}

}  // namespace
