// Scene and template files that once crashed the game or were read as something they did not say:
// each is refused with one line naming the file and the JSON pointer, and the scene in play stays.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/MalformedJson.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

// Members are built in the order they are declared: the folder, the path inside it, then the world
// that reads from that path. Keep this order, since each one uses the one before.
struct MalformedScenes : ::testing::Test {
  test::TempDir dir;
  std::filesystem::path content = std::filesystem::path(dir.path()) / "content";
  World world{WorldOptions{content, {}, 1}};

  MalformedScenes() {
    registerTestTypes(world);
    writeText(content / "scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
  }
  // A requested scene is taken up while a frame runs, so each load in these tests is followed by
  // one call of this.
  void frame() { world.runFrame(0.1f); }
};

TEST_F(MalformedScenes, AreRefusedWithFileAndPointerAndTheSceneInPlayStays) {
  struct Case {
    std::string scene;
    std::string templateText;  // content/templates/bad.json, when the scene uses it
    std::string message;
    std::string more = {};  // a second part further on in the same line
  };
  // Opens two objects and two lists around the component's own brace, so each text that starts
  // with it has to end in "}]}]}" to be valid JSON up to the value under test.
  const std::string marker = R"({"objects": [{"components": [{"type": "Marker", )";
  // The whole numbers are chosen to look harmless once narrowed: 4294967297 is 2^32 + 1 and would
  // become layer 1, and 18446744073709551615 would become -1. The range therefore has to be
  // checked on the wide value, before any conversion.
  const Case cases[] = {
      {R"({"objects": [)" + nested(R"({"children": [)", "{}", "]}", 100000) + "]}", "",
       "content/scenes/Bad.json: /objects/0/children/0/children/0/children/0", ": nested deeper than 128 levels"},
      {R"({"objects": [], "settings": )" + nested(R"({"a": )", "1", "}", 100000) + "}", "",
       "content/scenes/Bad.json: /settings/a/a/a", ": nested deeper than 128 levels"},
      {marker + R"("value": 1e400}]}]})", "",
       "content/scenes/Bad.json: /objects/0/components/0/value: number too big for a double: 1e400"},
      {marker + R"("list": [)" + hugeInteger() + "]}]}]}", "",
       "content/scenes/Bad.json: /objects/0/components/0/list/0: number too big for a double: 777"},
      {R"({"objects": [{"layer": 4294967297}]})", "",
       "content/scenes/Bad.json: /objects/0/layer: expected a layer 0..31, got 4294967297"},
      {marker + R"("value": 18446744073709551615}]}]})", "",
       "/objects/0/components/0/value: 18446744073709551615 is out of range -2147483648…2147483647"},
      {marker + R"("list": [1, 9223372036854775808]}]}]})", "",
       "/objects/0/components/0/list: [1]: 9223372036854775808 is out of range"},
      {R"({"objects": [{"position": [0, 1e39, 0]}]})", "", "/objects/0/position: [1]: 1e+39 is out of range"},
      {R"({"objects": [{"template": "bad"}]})", R"({"components": [{"type": "Marker", "value": 1e400}]})",
       "content/templates/bad.json: /components/0/value: number too big for a double: 1e400"},
      {R"({"objects": [{"template": "bad"}]})", nested(R"({"children": [)", "{}", "]}", 100000),
       "content/templates/bad.json: /children/0/children/0", ": nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each round goes back to the good scene first, so the checks below don't lean on the round
    // before. The last two cases rewrite the same template file, so a refused template must be
    // read again and not remembered.
    world.scenes().loadScene("Good");
    frame();
    writeText(content / "scenes/Bad.json", c.scene);
    if (!c.templateText.empty()) writeText(content / "templates/bad.json", c.templateText);
    LogCapture log;
    world.scenes().loadScene("Bad");
    frame();
    EXPECT_EQ(world.scenes().activeName(), "Good");
    EXPECT_NE(world.find("Keep"), nullptr);
    EXPECT_TRUE(log.contains(c.message)) << log.text().substr(0, 500);
    // The deep cases check the start and end of the message apart. At 128 levels the full pointer
    // would hold about sixty "/children/0" steps, well over the 400 characters allowed below, so
    // its middle can't be spelled out.
    EXPECT_TRUE(log.contains(c.more)) << log.text().substr(0, 500);
    // One short line, whatever the size of the input.
    EXPECT_LT(log.text().size(), 400u) << log.text().substr(0, 500);
  }
}

TEST_F(MalformedScenes, AMethodArgumentBeyondItsTypeIsRefused) {
  GameObject& o = world.createObject("O");
  auto& r = o.addComponent<Recorder>();
  const TypeInfo* t = world.registry().find("Recorder");
  ReadContext ctx = world.readContext();
  // 1e39 is a valid double but lies above the largest float, so it passes the JSON parser and has
  // to be stopped when the argument is converted. Arguments are counted from 1 in the message.
  EXPECT_FALSE(t->findMethod("Hit")->call(&r, Json::array({1e39, "O"}), ctx, nullptr));
  EXPECT_EQ(ctx.error, "argument 1: 1e+39 is out of range -3.40282e+38…3.40282e+38");
  EXPECT_FALSE(t->findMethod("Add")->call(&r, Json::array({Json(18446744073709551615ull)}), ctx, nullptr));
  EXPECT_EQ(ctx.error, "argument 1: 18446744073709551615 is out of range -2147483648…2147483647");
  // Neither method body ran: a bad argument stops the call before it reaches the object.
  EXPECT_EQ(r.calls, 0);
}

}  // namespace
