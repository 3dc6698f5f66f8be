/*
 * Checks when routines and delayed calls run, stop or are refused. startRoutine runs a routine up
 * to its first wait, and later runFrame calls resume it once that wait is due. Routines write to
 * the fixture's journal and delayed calls raise a Recorder's count, so the tests step the world by
 * known frame lengths and compare the two.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

struct Routines : ::testing::Test {
  Journal journal;  // outlives the world, whose end still writes to it
  World world;
  // Members are initialised in the order they are declared. The comma expression turns the
  // registration into an initialiser, so it runs before the object and its Recorder below are
  // made.
  bool registered = (registerTestTypes(world), true);
  GameObject& object = world.createObject("Owner");
  // Made without a journal, so its own hooks add nothing between the lines the routines write.
  Recorder& owner = object.addComponent<Recorder>();
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
};

Routine steps(Journal& j) {
  j.push_back("begin");
  // At 0.1 s a frame this is due in the third frame, at 0.3 s, since two frames reach only 0.2 s.
  co_await wait(0.25);
  j.push_back("after wait");
  co_await nextFrame();
  j.push_back("next frame");
}

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeWhenDue) {
  owner.startRoutine(steps(journal));
  EXPECT_EQ(journal, (Journal{"begin"}));
  frames(2);
  EXPECT_EQ(journal, (Journal{"begin"}));
  frames(1);
  EXPECT_EQ(journal, (Journal{"begin", "after wait"}));
  frames(1);
  EXPECT_EQ(journal, (Journal{"begin", "after wait", "next frame"}));
}

Routine child(Journal& j) {
  co_await wait(0.1);
  j.push_back("child done");
}
Routine parent(Journal& j) {
  // The parent resumes in the same frame in which the child ends, not one frame later.
  co_await child(j);
  j.push_back("parent resumed");
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  owner.startRoutine(parent(journal));
  frames(1);
  EXPECT_EQ(journal, (Journal{"child done", "parent resumed"}));
}

Routine stopsEverything(Component& c, Journal& j) {
  j.push_back("stopping");
  // A coroutine can only be dropped while it is suspended, so the caller itself runs on to its
  // next co_await and ends there.
  c.stopAllRoutines();
  j.push_back("still runs to its next wait");
  co_await nextFrame();
  j.push_back("never");
}
Routine other(Journal& j) {
  co_await nextFrame();
  j.push_back("other never");
}

TEST_F(Routines, StopAllFromInsideDropsEveryRoutineAtItsNextSuspension) {
  // Started first, so it is already waiting when the other routine stops everything.
  owner.startRoutine(other(journal));
  owner.startRoutine(stopsEverything(owner, journal));
  frames(3);
  EXPECT_EQ(journal, (Journal{"stopping", "still runs to its next wait"}));
  // One started after the stop runs on.
  owner.startRoutine(steps(journal));
  // The 0.25 s wait ends in the third frame and the last line is written in the fourth.
  frames(4);
  EXPECT_EQ(journal.back(), "next frame");
}

TEST_F(Routines, HidingTheOwnerStopsThemDisablingDoesNot) {
  // The journal is a parameter and not a capture: parameters live in the coroutine's own frame,
  // captures in the lambda object.
  auto counting = [](Journal& j) -> Routine {
    for (;;) {
      co_await nextFrame();
      j.push_back("tick");
    }
  };
  owner.startRoutine(counting(journal));
  owner.setEnabled(false);
  frames(2);
  EXPECT_EQ(journal.size(), 2u);
  object.setActive(false);
  frames(2);
  // Showing the object again does not revive a routine that hiding has ended, so the count stays
  // at 2.
  object.setActive(true);
  frames(2);
  EXPECT_EQ(journal.size(), 2u);
  object.setActive(false);
  EXPECT_FALSE(owner.startRoutine(counting(journal)).running());  // refused on a hidden object
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsCallsAndFixedStepsButNotRealtime) {
  auto scaled = [](Journal& j) -> Routine {
    co_await wait(0.05);
    j.push_back("scaled");
  };
  auto realtime = [](Journal& j) -> Routine {
    co_await waitRealtime(0.05);
    j.push_back("realtime");
  };
  owner.startRoutine(scaled(journal));
  owner.startRoutine(realtime(journal));
  owner.invoke("Ping", 0.05f);
  // Set before any frame runs, so scaled time never leaves 0 while real time moves on.
  world.time().setTimeScale(0);
  const int fixedBefore = owner.fixedUpdates;
  frames(5);
  EXPECT_EQ(journal, (Journal{"realtime"}));
  EXPECT_EQ(owner.calls, 0);
  EXPECT_EQ(owner.fixedUpdates, fixedBefore);
  EXPECT_FLOAT_EQ(static_cast<float>(world.time().time()), 0.f);
  world.time().setTimeScale(1);
  // One frame of 0.1 s is enough for both the scaled wait and the delayed call, each due after
  // 0.05 s.
  frames(1);
  EXPECT_EQ(journal, (Journal{"realtime", "scaled"}));
  EXPECT_EQ(owner.calls, 1);
  EXPECT_GT(owner.fixedUpdates, fixedBefore);
}

TEST_F(Routines, DelayedCallsRunByNameInDueThenSchedulingOrder) {
  Recorder& second = object.addComponent<Recorder>();
  owner.journal = second.journal = &journal;
  owner.label = "a";
  second.label = "b";
  // Scheduled as b at 0.2, a at 0.1, a at 0.2. Due time puts a's early call first, and the tie at
  // 0.2 goes to b, which was scheduled earlier.
  second.invoke("Ping", 0.2f);
  owner.invoke("Ping", 0.1f);
  owner.invoke("Ping", 0.2f);
  EXPECT_TRUE(owner.isInvoking("Ping"));
  frames(3);
  // Both Recorders now share the journal, so lines from their other hooks are removed before
  // comparing.
  std::erase_if(journal, [](const std::string& s) { return !s.ends_with(".ping"); });
  EXPECT_EQ(journal, (Journal{"a.ping", "b.ping", "a.ping"}));
  EXPECT_FALSE(owner.isInvoking());
}

TEST_F(Routines, DelayedCallsRepeatSurviveHidingAndEndWithTheComponent) {
  owner.invokeRepeating("Ping", 0.1f, 0.1f);
  frames(3);
  EXPECT_EQ(owner.calls, 3);
  // Delayed calls go on while the object is hidden, unlike routines, so two more frames bring the
  // count from 3 to 5.
  object.setActive(false);
  frames(2);
  EXPECT_EQ(owner.calls, 5);
  owner.cancelInvoke("Ping");
  frames(2);
  EXPECT_EQ(owner.calls, 5);
  owner.invokeRepeating("Ping", 0.1f, 0.1f);
  world.destroy(owner);
  frames(3);
  EXPECT_EQ(world.scheduler().isInvoking(owner, nullptr), false);
}

TEST_F(Routines, UnknownOperationNamesAreRefused) {
  LogCapture log;
  owner.invoke("Pnig", 0.1f);
  owner.invoke("Add", 0.1f);  // takes an argument: not callable by name
  EXPECT_FALSE(owner.isInvoking());
  EXPECT_TRUE(log.contains("cannot invoke \"Pnig\" on Recorder"));
}

TEST_F(Routines, FixedStepWaitsAndFixedDeltaTime) {
  auto physics = [](World& w, Journal& j) -> Routine {
    co_await fixedStep();
    j.push_back(w.time().inFixedStep() ? "in step" : "outside");
  };
  // A frame of 0.1 s now holds two fixed steps of 0.05 s. The routine waits for one step only and
  // so writes a single line.
  world.time().setFixedDeltaTime(0.05f);
  owner.startRoutine(physics(world, journal));
  frames(1);
  EXPECT_EQ(journal, (Journal{"in step"}));
  EXPECT_EQ(owner.fixedUpdates, 2);
}

TEST(RandomRanges, WholeNumbersExcludeTheTopRealsIncludeBoth) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.range(2, 5));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // An empty whole-number range gives back its lower end.
  EXPECT_EQ(r.range(3, 3), 3);
  // Both start at the opposite end, so the first draw replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float f = r.range(0.f, 1.f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // Equal seeds must give equal sequences.
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
