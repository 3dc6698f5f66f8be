/*
 * Checks controller files at each stage of their use: the parser's messages, the library that
 * loads by name, an animator whose file is refused, and the soldier's controller run through its
 * states. The parser tests need no world. The two fixtures add one, the first reading the test
 * content directory and the second the default content. A refused controller must end as a message
 * plus a null pointer, which the animator then has to live with.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using namespace engine;
using anim_test::AnimWorld;
using anim_test::occurrences;

namespace {

// Each message carries the JSON path of the offending value, so an author can find it in a large
// file.
TEST(ControllerFile, BrokenControllersAreRefusedWithFileAndJsonPath) {
  const std::string states = R"("states": {"Idle": {"length": 1}, "Fire": {"length": 0.5}})";
  // Wraps one transition in an otherwise valid controller with a trigger, a float and an int
  // declared. The fault under test is then the sole reason for refusal, and its path starts at
  // /layers/0/transitions/0.
  auto layer = [&](const std::string& transition) {
    return R"({"parameters": {"Attack": {"type": "trigger"}, "Aim": {"type": "float"}, "N": {"type": "int"}},
               "layers": [{)" + states + R"(, "transitions": [)" + transition + "]}]}";
  };
  struct Case {
    std::string json;
    std::string message;
  };
  // The expected text is matched as a part of the error, so an entry may leave out the file name
  // or the end of the sentence. Paths go down to the list element: in "from": ["Idle", "Fly"] the
  // second name is wrong, hence from/1.
  const Case cases[] = {
      {R"({"layers": []})", "test.json: /layers: expected a list of at least one layer"},
      {R"({"parameters": {"A": {"type": "string"}}, "layers": [{)" + states + "}]}",
       "test.json: /parameters/A/type: expected \"bool\""},
      {R"({"layers": [{"states": {"Idle": {"length": 0}}}]})", "test.json: /layers/0/states/Idle/length: a state lasts"},
      {R"({"layers": [{"stats": {}}]})", "test.json: /layers/0/stats: unknown key"},
      {R"({"layers": [{"defaultState": "Run", )" + states + "}]}", "test.json: /layers/0/defaultState: the layer has no state \"Run\""},
      {layer(R"({"from": "Idle", "to": "Jump", "exitTime": 1})"), "/layers/0/transitions/0/to: the layer has no state \"Jump\""},
      {layer(R"({"from": ["Idle", "Fly"], "to": "Fire", "exitTime": 1})"), "/layers/0/transitions/0/from/1: the layer has no state \"Fly\""},
      {layer(R"({"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Atack"}]})"),
       "/layers/0/transitions/0/conditions/0/parameter: no parameter \"Atack\" is declared"},
      {layer(R"({"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Aim", "equals": 1}]})"),
       "/layers/0/transitions/0/conditions/0/equals: a float takes \"greater\" or \"less\""},
      {layer(R"({"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Attack", "equals": true}]})"),
       "/layers/0/transitions/0/conditions/0/equals: a trigger condition"},
      {layer(R"({"from": "Idle", "to": "Fire", "conditions": [{"parameter": "N", "greater": 1.5}]})"),
       "/layers/0/transitions/0/conditions/0/greater: expected a whole number"},
      {layer(R"({"from": "Idle", "to": "Fire", "conditions": [{"parameter": "N", "equals": 1, "less": 3}]})"),
       "/layers/0/transitions/0/conditions/0: a condition has one comparison"},
      {layer(R"({"from": "Idle", "to": "Fire"})"), "/layers/0/transitions/0: a transition needs a condition or an exit time"},
      {layer(R"({"from": "Idle", "fromAny": true, "to": "Fire", "exitTime": 1})"), "/layers/0/transitions/0: a transition has either"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AnimatorController out;
    std::string error;
    EXPECT_FALSE(parseAnimatorController(Json::parse(c.json), "test.json", out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

struct ControllerFiles : AnimWorld {
  // The base class constructor takes the options, as the content root has to be known when the
  // world is built.
  ControllerFiles() : AnimWorld(WorldOptions{anim_test::kTestContent, {}, 1}) {}
  // The dereference relies on installAnim, which the base constructor has already called on this
  // world.
  AnimationLibrary& library() { return *world.system<AnimationLibrary>(); }
};

// Comparing pointers shows that the second request returns the same object and not an equal one
// parsed again. A failure is remembered too: "broken" is asked for twice and reported once. A
// missing file, invalid JSON and a refused controller all give null but differ in their message.
TEST_F(ControllerFiles, LibraryReadsEachFileOnceAndReportsABrokenOneOnce) {
  auto small = library().controller("small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->name, "small");
  EXPECT_EQ(library().controller("small"), small);

  LogCapture log;
  EXPECT_EQ(library().controller("broken"), nullptr);
  EXPECT_EQ(library().controller("broken"), nullptr);
  EXPECT_EQ(occurrences(log.text(),
                        "animators/broken.json: /layers/0/transitions/0/conditions/0/parameter: no parameter \"Atack\""),
            1)
      << log.text();
  EXPECT_EQ(library().controller("not_json"), nullptr);
  EXPECT_NE(log.text().find("animators/not_json.json: not valid JSON"), std::string::npos) << log.text();
  EXPECT_EQ(library().controller("absent"), nullptr);
  EXPECT_NE(log.text().find("no animator \"absent\""), std::string::npos) << log.text();
}

// Without controller data the animator has no states or parameters, so setTrigger, play and
// running frames must pass without effect: the state name stays empty and the trigger reads false.
TEST_F(ControllerFiles, AnimatorWithABrokenControllerStaysInert) {
  LogCapture log;
  auto& a = world.createObject("Figure").addComponent<Animator>();
  a.setController({"animator", "broken"});
  EXPECT_EQ(a.controllerData(), nullptr);
  a.setTrigger("Attack");
  a.play("Fire");
  frames(2);
  EXPECT_EQ(a.currentState(), "");
  EXPECT_FALSE(a.getTrigger("Attack"));
  EXPECT_EQ(a.controller().text(), "animator:broken");  // the field reads back as it was set
}

// The soldier NPC's controller, as scenes name it, driven the way the NPC drives it.
struct SoldierController : AnimWorld {
  // Members are built after the base class, so the world exists here and the animation types are
  // installed. The constructor body then sets the controller from the text "animator:soldier"
  // through the registry.
  Animator& animator = world.createObject("Soldier").addComponent<Animator>();
  SoldierController() {
    ReadContext ctx = world.readContext();
    Component* c = &animator;
    EXPECT_TRUE(world.registry().find("Animator")->findField("controller")->read(c, "animator:soldier", ctx))
        << ctx.error;
  }
};

// Run against the real content file, so renaming a state or parameter there breaks this test as it
// would break the NPC.
TEST_F(SoldierController, FollowsAnimStateAttackAndDeath) {
  // ASSERT ends the test on a null controller, which the loop below would otherwise dereference.
  ASSERT_NE(animator.controllerData(), nullptr);
  // Every state the soldier figure can show exists.
  for (const char* s : {"Idle", "Walk", "Run", "Aim", "Fire", "Crouch", "Reload", "Hit", "Death"})
    EXPECT_GE(animator.controllerData()->layers[0].stateIndex(s), 0) << s;

  EXPECT_TRUE(animator.isName("Idle"));
  // The moves form a chain, each starting in the state the previous one reached, and one frame
  // must be enough for each. The chain ends in Idle, where the shot below begins.
  const std::pair<int, const char*> moves[] = {{1, "Walk"}, {2, "Run"}, {3, "Aim"}, {0, "Idle"}};
  for (auto [state, name] : moves) {
    animator.setInteger("AnimState", state);
    frames(1);
    EXPECT_TRUE(animator.isName(name)) << name;
  }
  // The shoot routine: "AnimState" 3 and "Attack" together, back to aiming after the shot.
  animator.setInteger("AnimState", 3);
  animator.setTrigger("Attack");
  // From Idle, the value 3 and the trigger are both present in this one frame, and the trigger has
  // to win: Fire is expected, not Aim.
  frames(1);
  EXPECT_TRUE(animator.isName("Fire"));
  // Six frames are enough for the shot to end; "AnimState" is still 3, so the soldier aims again.
  run(0.375f);
  EXPECT_TRUE(animator.isName("Aim"));

  animator.setBool("IsDead", true);
  frames(1);
  EXPECT_TRUE(animator.isName("Death"));
  // A hit must not bring a dead soldier back out of Death while "IsDead" stays true.
  animator.setTrigger("HitTrg");
  frames(1);
  EXPECT_TRUE(animator.isName("Death"));
}

}  // namespace
