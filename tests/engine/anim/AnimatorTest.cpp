/*
 * Drives Animator components through a small controller held in this file as JSON and compares the
 * states, times and poses they report. The fixture parses that controller anew for each test and
 * hands it to the animators it makes; a test then sets parameters or calls play, runs frames of
 * 1/16 s and looks at the result. Parameters take effect on transitions when a frame runs, while
 * play changes the state at once. Frame counts matter: the frame that takes a transition leaves
 * the new state at time 0, and time gathers from the next one.
 */
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using namespace engine;
using anim_test::AnimWorld;
using anim_test::occurrences;

namespace {

// Idle, Walk and Run move on a bool, a float and an int; Fire and Fidget leave by exit time;
// Death is reached from any state. A second layer reacts to the same int.
const char* kController = R"({
  "parameters": {
    "Go": {"type": "bool"}, "Speed": {"type": "float", "default": 0.25},
    "Mode": {"type": "int"}, "Shoot": {"type": "trigger"}, "Bored": {"type": "bool"} },
  "layers": [
    { "name": "Base", "defaultState": "Idle",
      "states": { "Idle": {"length": 1}, "Walk": {"length": 1}, "Run": {"length": 0.5},
                  "Fire": {"length": 0.5, "loop": false}, "Fidget": {"length": 0.5, "loop": false},
                  "Death": {"length": 1, "loop": false} },
      "transitions": [
        {"fromAny": true, "to": "Death", "conditions": [{"parameter": "Mode", "equals": 9}]},
        {"from": ["Idle", "Walk"], "to": "Fire", "conditions": [{"parameter": "Shoot"}]},
        {"from": "Idle", "to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Go", "equals": true}]},
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Mode", "greater": 2}]},
        {"from": "Idle", "to": "Fidget", "exitTime": 0.5, "conditions": [{"parameter": "Bored", "equals": true}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Go", "equals": false}]},
        {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
        {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "less": 0.5}]},
        {"from": ["Fire", "Fidget"], "to": "Idle", "exitTime": 1} ] },
    { "name": "Upper", "weight": 0.5,
      "states": { "Relaxed": {"length": 1}, "Alert": {"length": 1} },
      "transitions": [
        {"from": "Relaxed", "to": "Alert", "conditions": [{"parameter": "Mode", "notEquals": 0}]},
        {"from": "Alert", "to": "Relaxed", "conditions": [{"parameter": "Mode", "less": 1}]} ] } ] })";

// The parse is checked with EXPECT because gtest's ASSERT macros return from the function without
// a value and so fit only void functions. After a failed parse the pointer is still valid and the
// tests go on, so the logged error is the one to read first.
std::shared_ptr<const AnimatorController> testController() {
  auto c = std::make_shared<AnimatorController>();
  std::string error;
  EXPECT_TRUE(parseAnimatorController(Json::parse(kController), "test.json", *c, error)) << error;
  return c;
}

// gtest builds a new fixture for each test, so neither the world nor a parameter value carries
// over from one test to the next.
struct AnimatorFixture : AnimWorld {
  std::shared_ptr<const AnimatorController> controller = testController();

  // Gives the controller object straight to the animator, with no file or library involved. The
  // animators of a test share it as const data, while state and parameters belong to each
  // animator. The reference points into the world, so it must not outlive the fixture.
  Animator& make(const std::string& name = "Figure") {
    auto& a = world.createObject(name).addComponent<Animator>();
    a.useController(controller);
    return a;
  }
};

// Each case puts both layers into a known state, changes parameters and allows a single frame, so
// the expected state must be one transition away.
TEST_F(AnimatorFixture, TransitionsFollowBoolFloatAndIntConditions) {
  struct Case {
    const char* what;
    const char* start;
    const char* upperStart;
    std::function<void(Animator&)> set;
    const char* base;
    const char* upper;
  };
  // Some cases also hold back a transition they are not about. Walk leaves for Idle while "Go" is
  // false, so "float greater" sets "Go" along with "Speed". Run leaves for Walk below 0.5 and the
  // default is 0.25, so the "Death" case raises "Speed" to 0.75. Cases with an empty setter rely
  // on the defaults: "Go" false, "Speed" 0.25, "Mode" 0.
  const Case cases[] = {
      {"bool true", "Idle", "Relaxed", [](Animator& a) { a.setBool("Go", true); }, "Walk", "Relaxed"},
      {"bool false", "Walk", "Relaxed", [](Animator&) {}, "Idle", "Relaxed"},
      {"float greater", "Walk", "Relaxed", [](Animator& a) { a.setBool("Go", true); a.setFloat("Speed", 0.75f); }, "Run", "Relaxed"},
      {"float less", "Run", "Relaxed", [](Animator&) {}, "Walk", "Relaxed"},
      {"int greater, int not equal", "Idle", "Relaxed", [](Animator& a) { a.setInteger("Mode", 3); }, "Run", "Alert"},
      {"int less", "Idle", "Alert", [](Animator&) {}, "Idle", "Relaxed"},
      {"int equals, from any state", "Run", "Relaxed", [](Animator& a) { a.setInteger("Mode", 9); a.setFloat("Speed", 0.75f); }, "Death", "Alert"},
      {"nothing holds", "Idle", "Relaxed", [](Animator& a) { a.setInteger("Mode", 0); }, "Idle", "Relaxed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new animator per case starts from default parameters. Those of earlier cases stay in the
    // world and run along, without effect on this one.
    Animator& a = make(c.what);
    a.play(c.start, 0);
    a.play(c.upperStart, 1);
    c.set(a);
    frames(1);
    EXPECT_EQ(a.currentState(0), c.base);
    EXPECT_EQ(a.currentState(1), c.upper);
  }
}

// "Mode" stays 9, so the condition for Death holds on every later frame as well. Entering Death
// again each time would keep its time at 0; instead four frames of 1/16 s in a state of length 1
// give 0.25.
TEST_F(AnimatorFixture, FromAnyStateDoesNotRestartTheStateItIsIn) {
  Animator& a = make();
  a.setInteger("Mode", 9);
  frames(1);
  ASSERT_TRUE(a.isName("Death"));
  frames(4);
  EXPECT_TRUE(a.isName("Death"));
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
}

// Covers the three ways a trigger can go: used by the transition it allows, kept while the current
// state has no transition for it, and withdrawn by resetTrigger before a frame sees it.
TEST_F(AnimatorFixture, TriggerWaitsForATransitionAndIsConsumedWhenItFires) {
  Animator& a = make();
  a.setTrigger("Shoot");
  EXPECT_TRUE(a.getTrigger("Shoot"));
  frames(1);
  EXPECT_TRUE(a.isName("Fire"));
  EXPECT_FALSE(a.getTrigger("Shoot"));

  // Fire has no way out on the trigger: it stays set until Idle can use it.
  a.setTrigger("Shoot");
  frames(1);
  EXPECT_TRUE(a.isName("Fire"));
  EXPECT_TRUE(a.getTrigger("Shoot"));
  // Fire has already run one frame, so the seventh of these eight brings it to 0.5 s and its exit
  // to Idle. There the waiting trigger starts Fire again, which is why the state reads Fire but
  // the trigger is gone: this is a second visit, not the first one lasting longer.
  run(0.5f);
  EXPECT_TRUE(a.isName("Fire"));
  EXPECT_FALSE(a.getTrigger("Shoot"));

  a.play("Idle");
  a.setTrigger("Shoot");
  a.resetTrigger("Shoot");
  frames(1);
  EXPECT_TRUE(a.isName("Idle"));
}

// An exit time is a fraction of the state's length. In a looping state it is a point that must be
// crossed, not a threshold that stays met once passed.
TEST_F(AnimatorFixture, ExitTimeEndsAStateAndComesRoundOncePerLoop) {
  Animator& a = make();
  a.play("Fire");
  frames(7);  // 0.4375 of 0.5 s
  EXPECT_TRUE(a.isName("Fire"));
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.875f);
  frames(1);
  EXPECT_TRUE(a.isName("Idle"));

  // Idle loops once a second and may leave at its midpoint; past it, the next midpoint counts.
  a.play("Idle");
  // Ten frames take Idle to 0.625, beyond its exit point of 0.5, before "Bored" is set. Twelve
  // more reach 1.375, shown as 0.375, and the condition alone must not let it leave. The last two
  // reach 1.5, the midpoint of the second loop.
  frames(10);
  a.setBool("Bored", true);
  frames(12);
  EXPECT_TRUE(a.isName("Idle"));
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.375f);
  frames(2);
  EXPECT_TRUE(a.isName("Fidget"));
}

// The log line is counted per parameter name, not per call or method: two setBool calls, a
// setFloat, a setTrigger and a getBool on "Nope" leave one line together. Scripts that set a
// missing parameter every frame therefore don't flood the log.
TEST_F(AnimatorFixture, UndeclaredParametersAreIgnoredWithOneLogLine) {
  Animator& a = make();
  LogCapture log;
  a.setBool("Nope", true);
  a.setBool("Nope", true);
  a.setFloat("Nope", 1);
  a.setTrigger("Nope");
  EXPECT_FALSE(a.getBool("Nope"));
  EXPECT_FALSE(a.hasParameter("Nope"));
  EXPECT_EQ(occurrences(log.text(), "\"Nope\""), 1) << log.text();

  a.setFloat("Go", 1);  // declared, but a bool
  a.setFloat("Go", 1);
  EXPECT_FALSE(a.getBool("Go"));
  EXPECT_EQ(occurrences(log.text(), "\"Go\""), 1) << log.text();
  // Had the float 1 been turned into true for "Go", this frame would have taken Idle to Walk.
  frames(1);
  EXPECT_TRUE(a.isName("Idle"));
}

TEST_F(AnimatorFixture, ParametersStartAtTheirDefaultsAndReadBack) {
  Animator& a = make();
  EXPECT_FALSE(a.getBool("Go"));
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.25f);
  EXPECT_EQ(a.getInteger("Mode"), 0);
  a.setBool("Go", true);
  a.setFloat("Speed", -2.5f);
  a.setInteger("Mode", -7);
  a.setTrigger("Shoot");
  EXPECT_TRUE(a.getBool("Go"));
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), -2.5f);
  EXPECT_EQ(a.getInteger("Mode"), -7);
  EXPECT_TRUE(a.getTrigger("Shoot"));
  LogCapture quiet;
  // A NaN is dropped and the previous value stays. Stored, it would make both the "greater" and
  // the "less" condition on "Speed" false, since comparisons with NaN fail.
  a.setFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), -2.5f);
}

// No frame runs in this test, so what it reads is the direct effect of play.
TEST_F(AnimatorFixture, PlaySetsStateAndNormalizedTime) {
  struct Case {
    const char* state;
    int layer;
    float at;
    float expected;
  };
  const Case cases[] = {
      {"Run", 0, 0.25f, 0.25f},  {"Walk", 0, 1.75f, 0.75f},  // a looping state wraps
      {"Fire", 0, 0.5f, 0.5f},   {"Alert", 1, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Animator& a = make();
    a.play(c.state, c.layer, c.at);
    EXPECT_TRUE(a.isName(c.state, c.layer));
    EXPECT_EQ(a.currentState(c.layer), c.state);
    EXPECT_FLOAT_EQ(a.normalizedTime(c.layer), c.expected);
    // With two layers, 1 - layer is the other one, which must keep its starting state. Upper names
    // no defaultState and starts in Relaxed, the first state it lists.
    EXPECT_EQ(a.currentState(1 - c.layer), c.layer == 0 ? "Relaxed" : "Idle");
  }

  // An unknown state or layer leaves the animator as it was and is logged; asking for "Swim" twice
  // still gives one line. Reading the state of a missing layer gives an empty name.
  Animator& a = make();
  LogCapture log;
  a.play("Swim");
  a.play("Swim");
  a.play("Idle", 5);
  EXPECT_TRUE(a.isName("Idle"));
  EXPECT_EQ(occurrences(log.text(), "\"Swim\""), 1);
  EXPECT_EQ(occurrences(log.text(), "no layer 5"), 1);
  EXPECT_EQ(a.currentState(5), "");
}

TEST_F(AnimatorFixture, NormalizedTimeAdvancesWithSpeedAndStopsAtTimeScaleZero) {
  Animator& a = make();
  // Without "Go" the first frame would take Walk back to Idle.
  a.setBool("Go", true);
  a.play("Walk");
  a.speed = 2;
  // Four frames are 0.25 s, doubled by the speed to 0.5. After the freeze the same span at half
  // speed adds 0.125, giving 0.625.
  run(0.25f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  world.time().setTimeScale(0);
  a.setTrigger("Shoot");
  frames(5);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_TRUE(a.isName("Walk"));  // no transition while frozen either
  world.time().setTimeScale(1);
  // The trigger set during the freeze is still pending and would send Walk to Fire on the first
  // frame after it.
  a.resetTrigger("Shoot");
  a.speed = 0.5f;
  run(0.25f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.625f);

  // A state that does not loop runs past 1 and holds its last frame in the pose.
  a.play("Death");
  a.speed = 1;
  run(1.5f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1.5f);
  EXPECT_FLOAT_EQ(a.pose().phase, 1.0f);
}

TEST_F(AnimatorFixture, PoseCrossFadesFromTheOldState) {
  Animator& a = make();
  a.setBool("Go", true);
  frames(1);
  AnimatorLayerPose p = a.pose();
  EXPECT_EQ(p.state, "Walk");
  EXPECT_EQ(p.fromState, "Idle");
  EXPECT_FLOAT_EQ(p.fromPhase, 0.0625f);
  EXPECT_FLOAT_EQ(p.blend, 0);
  EXPECT_TRUE(a.isInTransition());
  frames(2);
  EXPECT_FLOAT_EQ(a.pose().blend, 0.5f);
  EXPECT_FLOAT_EQ(a.pose().phase, 0.125f);
  frames(2);
  p = a.pose();
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(p.fromState, "");
  EXPECT_FLOAT_EQ(p.blend, 1);
  EXPECT_FLOAT_EQ(a.pose(1).weight, 0.5f);
}

// Goes through the type registry instead of the C++ calls, with arguments and results as JSON. For
// a field, read takes JSON into the component and write gives JSON back.
TEST_F(AnimatorFixture, OperationsAndStateAreReachableByName) {
  Animator& a = make();
  const TypeInfo* type = world.registry().find("Animator");
  ASSERT_NE(type, nullptr);
  ReadContext ctx = world.readContext();
  WriteContext wctx = world.writeContext();
  ASSERT_TRUE(type->findMethod("setBool")->call(&a, Json::array({"Go", true}), ctx, nullptr)) << ctx.error;
  frames(1);
  Json result;
  ASSERT_TRUE(type->findMethod("currentState")->call(&a, Json::array({0}), ctx, &result));
  EXPECT_EQ(result, "Walk");
  Component* c = &a;
  // Reading into "state" acts like play: the animator is in Fire at once, without a frame.
  ASSERT_TRUE(type->findField("state")->read(c, "Fire", ctx));
  EXPECT_TRUE(a.isName("Fire"));
  EXPECT_EQ(type->findField("state")->write(c, wctx), "Fire");
}

}  // namespace
