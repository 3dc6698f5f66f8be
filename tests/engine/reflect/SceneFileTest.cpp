/*
 * Checks the path from scene JSON to live objects, first through the reader alone and then through
 * the scene manager. The reader fills a build with objects, applies templates and settles
 * references, or fails with one message and leaves the build empty. The reflection tests use the
 * same field and method descriptions directly, without a scene. The manager tests add time: a load
 * is only requested by the call and takes effect when a frame runs, so they step the world between
 * request and check. Component types have to be registered in the world before any text naming
 * them is read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneReader.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

// The scenes and templates these tests name are read from the source tree, so renaming or editing
// a file there changes what the tests expect.
const std::filesystem::path kContent = std::filesystem::path(FIELDFIRE_SOURCE_DIR) / "tests/engine/reflect/content";

struct SceneFiles : ::testing::Test {
  World world{WorldOptions{kContent, {}, 1}};
  SceneFiles() { registerTestTypes(world); }

  // The text has to be valid JSON, because Json::parse throws otherwise and the reader is never
  // reached. "test.json" is just the label put in front of messages; no such file is opened. The
  // reader is gone when this returns, so the build can't depend on it afterwards.
  bool read(const std::string& text, SceneBuild& build, std::string& error) {
    SceneReader reader(world);
    return reader.readScene(Json::parse(text), "test.json", build, error);
  }
};

TEST_F(SceneFiles, ObjectsFieldsAndReferencesAreBuilt) {
  SceneBuild build;
  std::string error;
  // A refers to B and C before either has been read, so references can't be settled as they are
  // met. "B/C" is a path of object names, and ":Recorder" after it picks a component on the object
  // found.
  ASSERT_TRUE(read(R"({"objects": [
      {"name": "A", "tag": "Player", "layer": 11, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Recorder", "label": "a", "target": "B/C", "peer": "B/C:Recorder",
                       "onPing": [{"target": "B", "call": "Marker.Ping"}]}]},
      {"name": "B", "active": false, "components": [{"type": "Marker", "list": [1, 2]}],
       "children": [{"name": "C", "components": [{"type": "Recorder", "enabled": false}]}]}]})",
                   build, error))
      << error;
  // Objects are listed parents first, each followed by its children: A is 0, B is 1 and C, the
  // child of B, is 2. The checks below rely on these indices.
  ASSERT_EQ(build.objects.size(), 3u);
  GameObject& a = *build.objects[0];
  EXPECT_EQ(a.tag(), "Player");
  EXPECT_EQ(a.layer(), 11);
  auto* r = a.getComponent<Recorder>();
  EXPECT_EQ(r->label, "a");
  EXPECT_EQ(r->target.get(), build.objects[2].get());
  EXPECT_EQ(r->peer.get(), build.objects[2]->getComponent<Recorder>());
  EXPECT_FALSE(build.objects[2]->getComponent<Recorder>()->enabled());
  EXPECT_EQ(build.objects[1]->getComponent<Marker>()->list, (std::vector<int>{1, 2}));
  // The listed call was bound to B's Marker, so one invoke takes its value from 0 to 1.
  r->onPing.invoke();
  EXPECT_EQ(build.objects[1]->getComponent<Marker>()->value, 1);
}

TEST_F(SceneFiles, TemplateInstancesTakePatchesAndOverrides) {
  SceneBuild build;
  std::string error;
  // The instance changes the template in three ways: its own keys and components patch the root,
  // "overrides" reaches a child by name, and "children" adds new ones.
  ASSERT_TRUE(read(R"({"objects": [{"template": "soldier", "name": "Enemy1", "position": [4, 0, 0],
      "components": [{"type": "Recorder", "calls": 7}],
      "overrides": {"Gun": {"components": [{"type": "Recorder", "label": "rifle"}]}},
      "children": [{"name": "Hat"}]}]})",
                   build, error))
      << error;
  GameObject& root = *build.objects[0];
  EXPECT_EQ(root.name(), "Enemy1");
  // Not given by the instance, so the layer comes from the template.
  EXPECT_EQ(root.layer(), 13);
  auto* r = root.getComponent<Recorder>();
  // A component of a type the template already has is patched in place. The label stays, calls
  // becomes 7, and no second Recorder is added.
  EXPECT_EQ(r->label, "soldier");
  EXPECT_EQ(r->calls, 7);
  EXPECT_EQ(root.getComponents<Recorder>().size(), 1u);
  EXPECT_EQ(r->target.get(), root.findChild("Gun"));
  EXPECT_EQ(root.findChild("Gun")->getComponent<Recorder>()->label, "rifle");
  EXPECT_NE(root.findChild("Hat"), nullptr);
}

// A field set by the template and again by the instance holds the instance's value only: the
// template's references, resolved at the end of the read, must not land in the replaced value.
TEST_F(SceneFiles, AnOverriddenFieldKeepsNoneOfTheTemplatesReferences) {
  struct Case {
    const char* onPing;
    std::vector<int> pings;  // root, Left, Right
  } cases[] = {
      {R"([{"call": "Marker.Ping"}])", {1, 0, 0}},
      {R"([{"call": "Marker.Ping"}, {"target": "./Right", "call": "Marker.Ping"}, {"call": "Marker.Ping"}])", {2, 0, 1}},
      {"[]", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneBuild build;
    std::string error;
    ASSERT_TRUE(read(std::string(R"({"objects": [{"template": "caller", "components": [{"type": "Recorder", "onPing": )") +
                         c.onPing + "}]}]}",
                     build, error))
        << error;
    GameObject& root = *build.objects[0];
    root.getComponent<Recorder>()->onPing.invoke();
    const std::vector<int> pings{root.getComponent<Marker>()->value, root.findChild("Left")->getComponent<Marker>()->value,
                                 root.findChild("Right")->getComponent<Marker>()->value};
    EXPECT_EQ(pings, c.pings) << c.onPing;
  }
}

TEST_F(SceneFiles, TemplateInstancesUnderAParentResolveTheirOwnReferences) {
  SceneBuild build;
  std::string error;
  // The template's path to "Gun" has to be looked up from the instance's own root. Looked up from
  // the top of the scene it would miss, since the soldier now stands below Squad.
  ASSERT_TRUE(read(R"({"objects": [{"name": "Squad", "children": [{"template": "soldier", "name": "Rifleman"}]}]})",
                   build, error))
      << error;
  GameObject* rifleman = build.objects[0]->findChild("Rifleman");
  ASSERT_NE(rifleman, nullptr);
  EXPECT_EQ(rifleman->getComponent<Recorder>()->target.get(), rifleman->findChild("Gun"));
}

TEST_F(SceneFiles, BrokenFilesGiveOneMessageNamingFileAndPath) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A message is the label, the JSON pointer to the offending key or value, then the reason. A
  // fault inside a field's list keeps the pointer at the field and puts the element's index in the
  // reason, as in "list: [1]".
  const Case cases[] = {
      {R"({"objects": 3})", "test.json: /objects: expected a list of objects"},
      {R"({"objects": [], "extra": 1})", "test.json: /extra: unknown key \"extra\""},
      {R"({"objects": [{"nmae": "A"}]})", "test.json: /objects/0/nmae: unknown key \"nmae\""},
      {R"({"objects": [{"layer": 40}]})", "test.json: /objects/0/layer: expected a layer 0..31"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "test.json: /objects/0/components/0/type: unknown component type \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Marker", "valeu": 1}]}]})",
       "test.json: /objects/0/components/0/valeu: unknown field \"valeu\" of Marker"},
      {R"({"objects": [{"components": [{"type": "Marker", "value": "x"}]}]})",
       "test.json: /objects/0/components/0/value: expected a whole number, got a string"},
      {R"({"objects": [{"components": [{"type": "Marker", "list": [1, 2.5]}]}]})",
       "test.json: /objects/0/components/0/list: [1]: expected a whole number, got a number"},
      {R"({"objects": [{"position": [1, 2]}]})", "test.json: /objects/0/position: expected a list of 3 numbers"},
      {R"({"objects": [{"components": [{"type": "Recorder", "target": "Missing/Path"}]}]})",
       "test.json: /objects/0/components/0/target: no object at \"Missing/Path\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "A:Marker"}]}]})",
       "test.json: /objects/0/components/0/peer: no Marker on \"A\""},
      {R"({"objects": [{"components": [{"type": "Recorder", "onPing": [{"call": "Marker.Pnig"}]}]}]})",
       "test.json: /objects/0/components/0/onPing: [0]: Marker has no operation \"Pnig\""},
      {R"({"objects": [{"template": "nosuch"}]})", "test.json: /objects/0/template: no template named \"nosuch\""},
      {R"({"objects": [{"template": "loopA"}]})", "templates include each other: loopA -> loopB -> loopA"},
      {R"({"objects": [{"template": "soldier", "overrides": {"Knife": {}}}]})",
       "test.json: /objects/0/overrides/Knife: the template has no child \"Knife\""},
  };
  for (const Case& c : cases) {
    SceneBuild build;
    std::string error;
    EXPECT_FALSE(read(c.text, build, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
    // A failed read hands back no objects, even when some parts of the text before the fault were
    // good.
    EXPECT_TRUE(build.objects.empty());
  }
}

TEST_F(SceneFiles, NotJsonNamesTheFile) {
  SceneBuild build;
  std::string error;
  SceneReader reader(world);
  const auto file = std::filesystem::path(FIELDFIRE_BINARY_DIR) / "bad-scene.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the reader opens the file. A named stream still open here could leave the text unwritten.
  std::ofstream(file) << "{ \"objects\": [ ";
  EXPECT_FALSE(reader.readSceneFile(file, build, error));
  EXPECT_NE(error.find("bad-scene.json: not valid JSON"), std::string::npos) << error;
}

TEST_F(SceneFiles, ReflectionGetsSetsAndCalls) {
  GameObject& o = world.createObject("O");
  auto& r = o.addComponent<Recorder>();
  const TypeInfo* t = world.registry().find("Recorder");
  ASSERT_NE(t, nullptr);
  ReadContext ctx = world.readContext();
  WriteContext w = world.writeContext();
  ASSERT_TRUE(t->findField("label")->read(static_cast<Component*>(&r), Json("hi"), ctx));
  EXPECT_EQ(t->findField("label")->write(static_cast<const Component*>(&r), w), "hi");
  // With a context taken straight from the world, a reference is settled at once against the
  // objects already there; no scene read has to end first.
  ASSERT_TRUE(t->findField("target")->read(static_cast<Component*>(&r), Json("O"), ctx)) << ctx.error;
  EXPECT_EQ(r.target.get(), &o);
  Json result;
  // Arguments go in as one JSON list and the result comes back through the last pointer, which is
  // null in the calls that don't want it.
  ASSERT_TRUE(t->findMethod("Twice")->call(&r, Json::array({21}), ctx, &result));
  EXPECT_EQ(result, 42);
  ASSERT_TRUE(t->findMethod("Hit")->call(&r, Json::array({2.5, "O"}), ctx, nullptr)) << ctx.error;
  EXPECT_EQ(r.calls, 2);
  EXPECT_FALSE(t->findMethod("Add")->call(&r, Json::array({"x"}), ctx, nullptr));
  EXPECT_EQ(ctx.error, "argument 1: expected a whole number, got a string");
  // Too few arguments are refused as well, not filled in with defaults.
  EXPECT_FALSE(t->findMethod("Add")->call(&r, Json::array(), ctx, nullptr));
}

enum class Mode { Solo, Team };
// These two belong to the whole process and the registry is given their addresses. The test leaves
// gLevel at 7, so another test must not count on the starting value.
int gLevel = 1;      // a static field as the game's shared record has them
Mode gMode = Mode::Solo;

TEST_F(SceneFiles, StaticsAndEnumerationsByNameOrNumber) {
  world.registry().enumeration<Mode>("Mode", {{"Solo", Mode::Solo}, {"Team", Mode::Team}});
  world.registry().staticField("Globals.level", &gLevel);
  world.registry().staticField("Globals.mode", &gMode);
  ReadContext ctx = world.readContext();
  WriteContext w = world.writeContext();
  const StaticField* mode = world.registry().findStatic("Globals.mode");
  ASSERT_TRUE(mode->read(Json("Team"), ctx));
  EXPECT_EQ(gMode, Mode::Team);
  EXPECT_EQ(mode->write(w), "Team");
  // A number is accepted when it belongs to a listed value, so 0 gives Solo, while 5 is refused
  // below. Writing gives the name, as checked above.
  ASSERT_TRUE(mode->read(Json(0), ctx));
  EXPECT_EQ(gMode, Mode::Solo);
  EXPECT_FALSE(mode->read(Json("Duo"), ctx));
  EXPECT_EQ(ctx.error, "\"Duo\" is not a value of Mode");
  EXPECT_FALSE(mode->read(Json(5), ctx));
  ASSERT_TRUE(world.registry().findStatic("Globals.level")->read(Json(7), ctx));
  EXPECT_EQ(gLevel, 7);
}

// The base constructor has already registered the types when this one loads the build list, which
// gives scenes their indices. The check is an EXPECT because a fatal ASSERT can't be used in a
// constructor.
struct Scenes : SceneFiles {
  Scenes() {
    std::string error;
    EXPECT_TRUE(world.scenes().loadBuildList(error)) << error;
  }
  void frame() { world.runFrame(0.1f); }
};

TEST_F(Scenes, LoadsTakeEffectAtTheEndOfTheFrame) {
  EXPECT_EQ(world.scenes().buildIndexOf("Other"), 1);
  ASSERT_TRUE(world.scenes().loadScene(0));
  // The request was accepted, but nothing has been swapped yet; that waits for the frame below.
  EXPECT_EQ(world.find("Thing"), nullptr);
  frame();
  EXPECT_EQ(world.scenes().activeName(), "Small");
  EXPECT_EQ(world.scenes().activeIndex(), 0);
  ASSERT_NE(world.find("Thing"), nullptr);
  EXPECT_EQ(world.find("Thing")->getComponent<Marker>()->value, 3);
  GameObject& keep = world.createObject("Keeper");
  world.dontDestroyOnLoad(keep);
  world.scenes().loadScene("Other");
  frame();
  EXPECT_EQ(world.find("Thing"), nullptr);
  EXPECT_NE(world.find("Elsewhere"), nullptr);
  EXPECT_NE(world.find("Keeper"), nullptr);
  // The new name marks the old object. Finding "Elsewhere" again after the reload shows that the
  // scene was built afresh from its file and not kept.
  world.find("Elsewhere")->setName("Renamed");
  world.scenes().reloadActive();
  frame();
  EXPECT_NE(world.find("Elsewhere"), nullptr);
  // An unknown name or index is refused at the call itself, without waiting for a frame.
  EXPECT_FALSE(world.scenes().loadScene("Nope"));
  EXPECT_FALSE(world.scenes().loadScene(9));
}

TEST_F(Scenes, BrokenSceneKeepsTheCurrentOne) {
  world.scenes().loadScene("Small");
  frame();
  LogCapture log;
  // This scene has a file, and what is wrong lies inside it, so the outcome is checked after the
  // frame: the message is in the log and the old scene is still in play.
  world.scenes().loadScene("Broken");
  frame();
  EXPECT_EQ(world.scenes().activeName(), "Small");
  EXPECT_NE(world.find("Thing"), nullptr);
  EXPECT_TRUE(log.contains("Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""));
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  auto load = world.scenes().loadSceneAsync("Small");
  // Has to be cleared before the first frame runs, or the load could finish and activate the
  // scene.
  load->allowSceneActivation = false;
  EXPECT_EQ(world.scenes().loadSceneAsync("Small"), load);  // joins the same load
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(world.find("Thing"), nullptr);
  load->allowSceneActivation = true;
  frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(world.find("Thing"), nullptr);
  // Another scene replaces a pending load.
  auto first = world.scenes().loadSceneAsync("Small");
  // The first load is dropped for good: its isDone stays false, so code that waits on a load can
  // wait forever once another scene has been asked for.
  auto second = world.scenes().loadSceneAsync("Other");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(second->isDone);
  EXPECT_FALSE(first->isDone);
  EXPECT_EQ(world.scenes().activeName(), "Other");
}

TEST_F(Scenes, TimeSettingsSurviveLoadsAndSceneTimeRestarts) {
  world.time().setTimeScale(0.5f);
  world.time().setFixedDeltaTime(0.01f);
  // Lets scene time build up, so that the zero after the load proves a restart.
  for (int i = 0; i < 5; ++i) frame();
  world.scenes().loadScene("Small");
  frame();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.01f);
  EXPECT_NEAR(world.time().timeSinceLevelLoad(), 0, 1e-6);
  frame();
  // The load came at the end of the frame before, so just one frame counts: 0.1 s at a time scale
  // of 0.5 gives 0.05.
  EXPECT_NEAR(world.time().timeSinceLevelLoad(), 0.05, 1e-5);
}

}  // namespace

namespace {

// A plain record needs no entry in the world's registry: the codec finds its fields through the
// static reflect function. The defaults matter, since a key left out of the JSON keeps them.
struct Row {
  float damage = 1;
  int bursts = 2;
  static void reflect(engine::FieldSetBuilder<Row>& b) { b.field("damage", &Row::damage).field("bursts", &Row::bursts); }
};

TEST(Records, SmallRecordsReadAndWriteTheirFields) {
  engine::World world;
  engine::ReadContext ctx = world.readContext();
  engine::WriteContext w = world.writeContext();
  std::vector<Row> rows;
  ASSERT_TRUE(engine::Codec<std::vector<Row>>::read(engine::Json::parse(R"([{"damage": 2.5}, {"bursts": 4}])"), rows, ctx))
      << ctx.error;
  EXPECT_FLOAT_EQ(rows[0].damage, 2.5f);
  EXPECT_EQ(rows[1].bursts, 4);
  // Damage was not in the second element, so it is written with its default of 1.0. Fields come
  // out in the order reflect lists them, not sorted by name.
  EXPECT_EQ(engine::Codec<Row>::write(rows[1], w).dump(), R"({"damage":1.0,"bursts":4})");
  EXPECT_FALSE(engine::Codec<Row>::read(engine::Json::parse(R"({"dmg": 1})"), rows[0], ctx));
  EXPECT_EQ(ctx.error, "unknown field \"dmg\"");
}

}  // namespace
