// The one entry point every reader parses through: its limits and the shape of its messages.
#include <gtest/gtest.h>

#include "engine/reflect/JsonParse.h"
#include "tests/support/MalformedJson.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

TEST(JsonParse, RefusesWhatNoReaderCouldTakeWithLabelAndPointer) {
  // The first limit is depth, the second is bytes. In the nesting case the object is level 1 and
  // its eight lists are levels 2 to 9, so the pointer names the eighth list, which is the first
  // container past 8.
  const JsonLimits small{8, 1000};
  const std::pair<std::string, std::string> cases[] = {
      {std::string(1001, ' '), "f.json: 1001 bytes, more than the 1000 a JSON file may hold"},
      {R"({"a": [[[[[[[[1]]]]]]]]})", "f.json: /a/0/0/0/0/0/0/0: nested deeper than 8 levels"},
      {R"({"a": [1, 2, 1e400]})", "f.json: /a/2: number too big for a double: 1e400"},
      {R"({"a": {"b~/c": -)" + hugeInteger(400) + "}}", "f.json: /a/b~0~1c: number too big for a double: -777777"},
      {R"({"a": [1, 2 x]})",
       "f.json: not valid JSON at /a/1: parse error at line 1, column 13: syntax error while parsing array"},
      {"{\"a\": \"\xff\"}",
       "f.json: not valid JSON at /a: parse error at line 1, column 8: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8"},
      {R"({"a": ")" + std::string(900, 'x'), "… ("},  // the unfinished string is cut, not repeated whole
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    // A sentinel value, so the check below shows that a refused text leaves the caller's output as
    // it was.
    Json out = "untouched";
    std::string error;
    EXPECT_FALSE(parseJson(text, "f.json", out, error, small));
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u) << error;
    EXPECT_EQ(out, "untouched");
  }
  Json out;
  std::string error;
  // The object and six lists make seven levels, inside the limit of 8. The number is 2^64 - 1,
  // which a double would round up, so it has to be kept as an unsigned integer.
  ASSERT_TRUE(parseJson(R"({"a": [[[[[[1]]]]]], "b": 18446744073709551615})", "f.json", out, error, small)) << error;
  EXPECT_EQ(out["b"].get<std::uint64_t>(), 18446744073709551615ull);
}

}  // namespace
