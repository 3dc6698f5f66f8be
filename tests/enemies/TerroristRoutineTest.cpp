// The combat routines, watched frame by frame on the combat ground after an alert: which
// behaviour state each holds for how long, when it shoots and crouches, and the tactical
// patterns' waits drawn from their tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "enemies/TerroristController.h"
#include "tests/enemies/TerroristWorld.h"

using namespace terrorist_test;

namespace {

// Two and a half frames of 1/60 s, about 0.042 s. It covers a wait that ends on the next frame and
// the frame on which the change is sampled.
constexpr double kSlack = 2.5 / 60;  // a wait ends on a frame

/// The behaviour states held, in order, each with how long it was held (the last one cut off
/// by the end of the recording is left out).
std::vector<std::pair<Behave, double>> behaviours(const std::vector<Sample>& samples) {
  // Compares each sample with the one before and closes a state at the first sample of the next.
  // With Select from 1.0 s and AIMING_PLAYER from 1.5 s the result is {Select, 0.5}. The samples
  // must not be empty, as the first is read unchecked.
  std::vector<std::pair<Behave, double>> out;
  double start = samples.front().t;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if (samples[i].behave != samples[i - 1].behave) {
      // The state that ended is the one of the previous sample, while the time is that of the
      // current one, so no frame is lost between two stretches.
      out.push_back({samples[i - 1].behave, samples[i].t - start});
      start = samples[i].t;
    }
  return out;
}

// Both ends are allowed, and the check widens them by kSlack. Equal ends mean a fixed wait.
struct Phase {
  Behave behave;
  double low, high;  // how long it is held
};

// The phases need only be the beginning of what is recorded; states held after the last one listed
// are not checked.
struct RoutineCase {
  const char* name;
  const char* kind;
  bool canCrouch;
  std::vector<Phase> phases;  // from the alert on
};

class TerroristRoutines : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(TerroristRoutines, EachKindHoldsItsStatesForItsWaitsInOrder) {
  const RoutineCase& c = GetParam();
  TerroristWorld w;
  TerroristController& t = w.spawn(c.kind);
  t.CurrentBehave = Behave::Select;
  // One alert point close by, so arriving takes a moment; it stays usable unless the case uses
  // it up.
  t.AlertPoints = {w.point({0, 0, -2})};
  t.PingPong = true;
  t.canCrouch = c.canCrouch;
  w.settle();
  // The recording starts with no frame between, so the first phase is timed from the alert itself.
  t.getAlert();
  // 40 s is enough for the slowest draw: the running soldiers can take 0.5 + 8 + 2.5 + 10 + 7.5 =
  // 28.5 s, and the last phase counts only once the next state has begun.
  const std::vector<Sample> samples = w.record(t, 40);
  const auto held = behaviours(samples);
  // Must be an ASSERT: the loop below indexes held by the phases of the case.
  ASSERT_GE(held.size(), c.phases.size()) << "the routine stopped changing";
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    const Phase& p = c.phases[i];
    EXPECT_EQ(held[i].first, p.behave) << "phase " << i;
    EXPECT_GE(held[i].second, p.low - kSlack) << "phase " << i << " too short";
    EXPECT_LE(held[i].second, p.high + kSlack) << "phase " << i << " too long";
  }
}

// Waits of whole seconds from a to b include both ends; the restart's first 0.5 s joins the
// state that ended the loop.
INSTANTIATE_TEST_SUITE_P(
    Terrorist, TerroristRoutines,
    ::testing::Values(
        RoutineCase{"Chiefs", "terrorist_chief", false,
                    {{Behave::Select, 0.5, 0.5},
                     {Behave::AIMING_PLAYER, 4, 6},
                     {Behave::Select, 1 + 2 + 0.5, 1 + 4 + 0.5},
                     {Behave::AIMING_PLAYER, 3, 5},
                     {Behave::Select, 1 + 2 + 0.5, 1 + 3 + 0.5},
                     {Behave::AIMING_PLAYER, 4, 6}}},
        RoutineCase{"SoldiersRunning", "terrorist_soldier", false,
                    {{Behave::Select, 0.5, 0.5},
                     {Behave::AIMING_PLAYER, 5, 8},
                     {Behave::Select, 1 + 1 + 0.5, 1 + 1 + 0.5},
                     {Behave::AIMING_PLAYER, 6, 10},
                     {Behave::Select, 1 + 5 + 0.5, 1 + 6 + 0.5}}},
        RoutineCase{"SoldiersInPlace", "terrorist_soldier", true,
                    {{Behave::Select, 4 + 0.5, 6 + 0.5},
                     {Behave::Crouching, 4, 5},
                     {Behave::Select, 0.5, 0.5},
                     {Behave::Crouching, 4, 5},
                     {Behave::Select, 0.5, 0.5},
                     {Behave::Crouching, 4, 5}}},
        RoutineCase{"Rangers", "terrorist_ranger", false, {{Behave::Select, 0.5, 0.5}}},
        RoutineCase{"Commandors", "terrorist_commandor", false, {{Behave::Select, 0.5, 0.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

/// The stretches during which it shot.
std::vector<std::pair<double, double>> shooting(const std::vector<Sample>& s) {
  // A burst still running when the samples end is closed at the last one, so its length is cut
  // short. The loops over bursts therefore leave out the last.
  return phases(s, [](const Sample& x) { return x.shoot; });
}

TEST(TerroristRoutines, SoldiersInPlaceCrouchFirstThenFightInCyclesOfStandFireReload) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  t.CurrentBehave = Behave::Select;
  t.canCrouch = true;
  w.settle();
  // Taken before the alert, so that the delay until the first crouch can be measured from it.
  const double alerted = w.world.time().time();
  t.getAlert();
  const auto samples = w.record(t, 20);
  // Read from the animation parameter, because the behaviour state does not show it: this crouch
  // of 4 to 6 s falls inside the Select phase of 4.5 to 6.5 s in the table above.
  const auto crouched = phases(samples, [](const Sample& x) { return x.crouch; });
  ASSERT_FALSE(crouched.empty());
  EXPECT_NEAR(crouched[0].first, alerted, kSlack) << "it did not crouch at once";
  const double crouchFor = crouched[0].second - crouched[0].first;
  EXPECT_GE(crouchFor, 4 - kSlack);
  EXPECT_LE(crouchFor, 6 + kSlack);
  // The soldiers' later Behave::Crouching phases are their bursts, held with isCrouch off. One
  // stretch of the parameter is therefore all there may be.
  EXPECT_EQ(crouched.size(), 1u) << "it crouched again between bursts";
  const auto bursts = shooting(samples);
  ASSERT_GE(bursts.size(), 2u);
  // The 4 to 6 s of crouching plus this half second give the 4.5 to 6.5 s of the first phase in
  // the table.
  EXPECT_NEAR(bursts[0].first - crouched[0].second, 0.5, kSlack) << "it stands 0.5 s before firing";
  for (std::size_t i = 0; i + 1 < bursts.size(); ++i) {
    const double length = bursts[i].second - bursts[i].first;
    EXPECT_GE(length, 4 - kSlack);
    EXPECT_LE(length, 5 + kSlack);
    // The same half second is the Select phase between two Crouching ones in the table.
    EXPECT_NEAR(bursts[i + 1].first - bursts[i].second, 0.5, kSlack) << "between bursts";
  }
  EXPECT_GT(samples.back().shots, 0) << "it never fired";
}

TEST(TerroristRoutines, RangersFireFourToFiveSecondsThenReloadAndCrouch) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_ranger");
  t.CurrentBehave = Behave::Select;
  w.settle();
  t.getAlert();
  // The third burst starts after 0.5 + 5 + 5.5 + 5 + 5.5 = 21.5 s at the latest, so 30 s always
  // holds the three asked for below.
  const auto samples = w.record(t, 30);
  const auto bursts = shooting(samples);
  ASSERT_GE(bursts.size(), 3u);
  for (std::size_t i = 0; i + 1 < bursts.size(); ++i) {
    const double length = bursts[i].second - bursts[i].first;
    EXPECT_GE(length, 4 - kSlack);
    EXPECT_LE(length, 5 + kSlack);
    // Reload 1 s, crouched 0–4 s, then half a second standing.
    const double pause = bursts[i + 1].first - bursts[i].second;
    // Shortest pause: 1 s reload, no crouch, 0.5 s standing, 1.5 s in all. The longest is 1 + 4 +
    // 0.5 = 5.5 s.
    EXPECT_GE(pause, 1.5 - kSlack);
    EXPECT_LE(pause, 5.5 + kSlack);
  }
  EXPECT_EQ(samples.back().behave, Behave::StandingRoof);
}

TEST(TerroristRoutines, CommandorsKeepShootingThroughTheirReload) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_commandor");
  t.CurrentBehave = Behave::Select;
  w.settle();
  t.getAlert();
  // The reload starts 5–8 s after the first half second; it runs a second, the crouch another.
  std::vector<Sample> samples;
  // Its reload step and the crouch after it take 2 s; the next loop then stands it up afresh.
  int reloading = 0, silentReloading = 0;
  // A negative value means that no reload is under way. It is set back whenever the clip is not
  // playing, so each reload is timed from its own first frame.
  double reloadStart = -1;
  for (int f = 0; f < 60 * 20; ++f) {
    w.frame();
    const double now = w.world.time().time();
    // Sampled by hand instead of with record, because the animator has to be read in the same
    // frame. The crouch field is just filled with false and is not used here.
    samples.push_back({now, t.CurrentBehave, TerroristWorld::param(t, "IsShoot"), false, t.shotsFired});
    // The clip's time must have moved on from zero as well, so a frame that has only entered the
    // state does not count as reloading yet.
    const bool inReload = t.Anim->currentState(3) == "Rifle_Reload_2" && t.Anim->normalizedTime(3) > 0;
    if (!inReload) {
      reloadStart = -1;
      continue;
    }
    if (reloadStart < 0) reloadStart = now;
    // Frames later than about 1.96 s into the clip are passed over, so the standing up afresh is
    // not taken for a silent reload.
    if (now - reloadStart > 2 - kSlack) continue;
    ++reloading;
    if (!samples.back().shoot) ++silentReloading;
  }
  // Without this, a commandor that never reloads would pass the next check with nothing counted.
  EXPECT_GT(reloading, 10) << "it never reloaded";
  EXPECT_EQ(silentReloading, 0) << "frames of its reload without shooting";
  const auto bursts = shooting(samples);
  ASSERT_FALSE(bursts.empty());
  // At least 5 s of fire, 1 s of reload and 1 s of crouch must form one unbroken burst: 7 s, less
  // the slack at either end.
  EXPECT_GE(bursts[0].second - bursts[0].first, 5 + 1 + 1 - 2 * kSlack) << "it stopped shooting to reload";
  EXPECT_GT(samples.back().shots, 5);
}

TEST(TerroristRoutines, ARocketLauncherOnlyTakesItsPosesAndNeverFires) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_rocket_launcher");
  t.CurrentBehave = Behave::Select;
  w.settle();
  t.getAlert();
  // Gathers each distinct value seen over 2400 frames, so neither the order of the poses nor the
  // time they are held matters.
  std::set<float> poses;
  for (int i = 0; i < 60 * 40; ++i) {
    w.frame();
    poses.insert(TerroristWorld::number(t, "StandingPose"));
    // Checked in every frame, and an ASSERT so that the first frame in another state ends the test
    // instead of repeating the failure thousands of times.
    ASSERT_EQ(t.CurrentBehave, Behave::STANDING);
  }
  EXPECT_EQ(t.shotsFired, 0);
  EXPECT_FALSE(TerroristWorld::param(t, "IsShoot"));
  // The lookup in the set is exact. It finds a pose only if the parameter held this very float,
  // not a value near it.
  for (float pose : {0.5f, 0.3f, 0.4f}) EXPECT_TRUE(poses.count(pose)) << "never held " << pose;
}

// --- The tactical kinds ---------------------------------------------------------------------------

/// A tactical terrorist that hesitates not at all, with its tables.
TerroristController& tactical(TerroristWorld& w, const char* kind = "terrorist_tactical", glm::vec3 at = {0, 0, 0}) {
  // The settings below are made before settle and the alert, so the routine starts with them in
  // place. Tests change the rest on the result, likewise before settling.
  TerroristController& t = w.spawn(kind, at, "Tactical");
  t.CurrentBehave = Behave::Select;
  // No hesitation, so waits can be timed from the alert. The expert's test sets its own value over
  // this.
  t.AlertTime = 0;
  t.isCoverInOut = false;
  return t;
}

// The lower bound can be drawn and the upper cannot, except that equal bounds give that number:
// {2, 5} allows 2, 3 and 4, {2, 2} just 2.
struct DelayCase {
  const char* name;
  std::vector<int> attackDelay;
  std::set<int> allowed;
};

class TerroristAttackDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(TerroristAttackDelay, AWaitOfAttackDelayIsAWholeNumberFromLowBelowHigh) {
  const DelayCase& c = GetParam();
  TerroristWorld w;
  // Without alert points the first thing each does is wait its AttackDelay, standing by.
  std::vector<TerroristController*> squad;
  for (int i = 0; i < 12; ++i) {
    // Twelve in a row along x from -11 to 11, 2 units apart, so one run yields twelve draws and
    // nobody stands in another's place.
    TerroristController& t = tactical(w, "terrorist_tactical", {-11.f + 2.f * static_cast<float>(i), 0, 0});
    t.AttackDelay = c.attackDelay;
    squad.push_back(&t);
  }
  w.settle();
  for (TerroristController* t : squad) t->getAlert();
  // The clock does not move while the squad is alerted, so this one time is the start of every
  // wait.
  const double alerted = w.world.time().time();
  // -1 marks a terrorist still waiting. The ASSERT further down finds those that never came out.
  std::vector<double> waited(squad.size(), -1);
  // 6 s is more than the longest wait in the cases, 4 s.
  for (int f = 0; f < 60 * 6; ++f) {
    w.frame();
    // Only the first frame in TacticalShoot is noted for each. Later returns to that state must
    // not overwrite the wait.
    for (std::size_t i = 0; i < squad.size(); ++i)
      if (waited[i] < 0 && squad[i]->CurrentBehave == Behave::TacticalShoot) waited[i] = w.world.time().time() - alerted;
  }
  std::set<int> seen;
  for (double s : waited) {
    ASSERT_GE(s, 0) << "one never came out of its wait";
    // Rounded first and then compared with the raw time: 3.03 s becomes 3 and is within the slack,
    // while 3.4 s also becomes 3 but fails.
    const int whole = static_cast<int>(std::lround(s));
    EXPECT_NEAR(s, whole, kSlack) << "not a whole number of seconds";
    EXPECT_TRUE(c.allowed.count(whole)) << whole << " s";
    seen.insert(whole);
  }
  // With three equally likely values, twelve equal draws would come up about once in 177,000 runs,
  // so a squad that agrees points to a draw that does not vary.
  if (c.allowed.size() > 1) {
    EXPECT_GT(seen.size(), 1u) << "twelve draws all the same";
  }
}

INSTANTIATE_TEST_SUITE_P(Terrorist, TerroristAttackDelay,
                         ::testing::Values(DelayCase{"TwoTwoIsExactlyTwo", {2, 2}, {2}},
                                           DelayCase{"TwoFiveIsTwoThreeOrFour", {2, 5}, {2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RunCase {
  const char* name;
  bool fireWhileRunning;
};

class TerroristTacticalRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(TerroristTacticalRun, ItShootsWhileRunningOnlyWhenTold) {
  TerroristWorld w;
  TerroristController& t = tactical(w);
  t.isFireWhileRunning = GetParam().fireWhileRunning;
  // Eight units from the start, which makes the way long enough for shooting while running to be
  // seen.
  engine::Ref<GameObject> point = w.point({8, 0, 0});
  t.AlertPoints = {point};
  w.settle();
  t.getAlert();
  bool shotOnTheWay = false;
  bool arrivedShooting = false;
  for (int f = 0; f < 60 * 6; ++f) {
    w.frame();
    // Measured on the ground plane alone, so a difference in height between body and point does
    // not delay the arrival.
    const float left = glm::distance(glm::vec2(t.transform().position().x, t.transform().position().z), glm::vec2(8, 0));
    const bool shoot = TerroristWorld::param(t, "IsShoot");
    // Within 0.6 units of the point it counts as arrived. The same limit divides the two flags, so
    // each shooting frame belongs to just one of them.
    if (left > 0.6f && shoot) shotOnTheWay = true;
    if (left <= 0.6f && shoot) arrivedShooting = true;
  }
  // Compared for equality, so the case fails both if it fires on the way untold and if it holds
  // fire although told.
  EXPECT_EQ(shotOnTheWay, GetParam().fireWhileRunning);
  EXPECT_TRUE(arrivedShooting) << "it never fired from the point";
}

INSTANTIATE_TEST_SUITE_P(Terrorist, TerroristTacticalRun,
                         ::testing::Values(RunCase{"WaitsForArrival", false}, RunCase{"FiresWhileRunning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerroristTactical, CoverInOutLeansLeftRightRightLeft) {
  TerroristWorld w;
  TerroristController& t = tactical(w);
  // Turns back on what the helper switched off; the pattern under test depends on it.
  t.isCoverInOut = true;
  t.AttackToCover_Hide = false;
  t.CoverInOut = {0, 1, 5};
  t.CoverDelay = {1, 1};
  t.FireTime = {1, 1};
  t.AlertPoints = {w.point({0, 0, -1})};
  w.settle();
  t.getAlert();
  std::vector<char> leans;
  bool wasLeft = false, wasRight = false;
  // Stops at the fourth lean or after 1500 frames. If it runs out of time, the string is too short
  // and the comparison at the end fails.
  for (int f = 0; f < 60 * 25 && leans.size() < 4; ++f) {
    w.frame();
    const bool left = TerroristWorld::param(t, "isCoverLeft"), right = TerroristWorld::param(t, "isCoverRight");
    ASSERT_FALSE(left && right);
    // Only the change from off to on is noted, so a lean held for many frames adds one letter. The
    // two Rs in a row show up as two only because the parameter drops between them.
    if (left && !wasLeft) leans.push_back('L');
    if (right && !wasRight) leans.push_back('R');
    wasLeft = left;
    wasRight = right;
  }
  EXPECT_EQ(std::string(leans.begin(), leans.end()), "LRRL");
}

TEST(TerroristTactical, ATacticalExpertHesitatesOnceThenMovesStopsAndFires) {
  TerroristWorld w;
  TerroristController& t = tactical(w, "terrorist_tactical_expert");
  // Set over the helper's zero, since the hesitation is part of what is measured here.
  t.AlertTime = 1.5f;
  t.isFireWhileRunning = false;
  t.FireTime = {1, 1};
  t.AlertPoints = {w.point({0, 0, -1})};
  t.MoveWhileFire = {w.point({6, 0, 0}), w.point({-6, 0, 0})};
  w.settle();
  t.getAlert();
  // It does not shoot while walking to a firing point, and does once there.
  std::vector<Sample> samples;
  bool walkingShot = false, firedThere = false;
  int legs = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    // Shots and index are read before the frame, so a change can be put down to exactly this
    // frame.
    const int before = t.shotsFired;
    const int leg = t.MoveWhileFireIndex;
    w.frame();
    samples.push_back({w.world.time().time(), t.CurrentBehave, TerroristWorld::param(t, "IsShoot"), false, t.shotsFired});
    // The shots from the alert point come earlier, in TacticalShoot, and must not be judged as
    // shots at a firing point.
    if (t.CurrentBehave != Behave::TacticalMoveAndFire) continue;
    // MoveAndFireWaitNext separates the two halves of a leg: unset, it is taken to be walking;
    // set, to be standing at the point.
    if (TerroristWorld::param(t, "IsShoot") && !t.MoveAndFireWaitNext) walkingShot = true;
    if (t.shotsFired > before && t.MoveAndFireWaitNext) firedThere = true;
    // Any change of index counts as a new leg, so going back from the last point to the first
    // counts too.
    if (t.MoveWhileFireIndex != leg) ++legs;
  }
  // It hesitates, fires from its alert point, then only moves and fires for good.
  const auto held = behaviours(samples);
  // Two entries although three states occur: the moving and firing never ends, so behaviours
  // leaves it out, and it is checked through the last sample instead. A third entry would mean
  // that it had left that state.
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].first, Behave::AIMING_RANDOM);
  // 1.5 s of AlertTime and 0.5 s to stand up, 2 s in all.
  EXPECT_NEAR(held[0].second, 1.5 + 0.5, kSlack) << "its hesitation, then half a second to stand";
  EXPECT_EQ(held[1].first, Behave::TacticalShoot);
  EXPECT_EQ(samples.back().behave, Behave::TacticalMoveAndFire);
  EXPECT_FALSE(walkingShot) << "it shot on its way to a firing point";
  EXPECT_TRUE(firedThere) << "it never fired from a firing point";
  EXPECT_GE(legs, 2) << "it did not walk from one firing point to the next";
}

// Each case switches on one of two successor patterns, and the test sets the other flag to the
// opposite, so exactly one of them can take over.
struct HandoverCase {
  const char* name;
  bool leanOut;       // AttackToCover_Hide: the lean-out pattern takes over in cover
  Behave takenOver;   // a state only the pattern taken over to holds
};

class TerroristHandover : public ::testing::TestWithParam<HandoverCase> {};

TEST_P(TerroristHandover, AfterItsFirstCoverRunTheTacticalRoutineHandsOverForGood) {
  const HandoverCase& c = GetParam();
  TerroristWorld w;
  TerroristController& t = tactical(w);
  t.Hide_And_Fire = {0};
  t.Up_Down = {1};
  // Equal bounds make this wait exactly 1 s, so the attack comes to its end early in the
  // recording.
  t.AttackDelay = {1, 1};
  t.CoverDelay = {1, 1};
  t.FireTime = {1, 1};
  t.CoverInOut = {0, 1};
  t.AttackToCover_Hide = c.leanOut;
  t.AttackCoverThenAttack = !c.leanOut;
  t.AlertPoints = {w.point({0, 0, -3})};
  t.CoverPoints = {w.point({4, 0, 0})};
  w.settle();
  t.getAlert();
  // 30 s leaves time for several loops with waits this short, so a count that stays at 1 shows
  // that the routine ended and was not merely slow.
  const auto samples = w.record(t, 30);
  // The tactical routine counts one attack per loop: it never came round again.
  EXPECT_EQ(t.AttackingCount, 1) << "the tactical routine ran on beside the one it handed over to";
  // The pattern moves between states, so it is enough that the one in question turns up anywhere
  // in the recording.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.behave == c.takenOver; }));
  EXPECT_GT(t.shotsFired, 0);
}

INSTANTIATE_TEST_SUITE_P(Terrorist, TerroristHandover,
                         ::testing::Values(HandoverCase{"ToTheLeanOut", true, Behave::TacticalCover},
                                           HandoverCase{"ToCoverThenAttack", false, Behave::TacticalMove}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
