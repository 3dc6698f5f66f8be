// The cycles of the scripted enemies on the range, frame by frame once they are woken: when they
// fire, move, run, crouch and stand, as their kinds schedule it.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyControllerParts.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

using range_test::kFrame;
using range_test::phases;
using range_test::Range;
using range_test::Sample;
using range_test::shotTimes;
using range_test::wakeTime;
using Samples = std::vector<Sample>;

/// Every gap between two shots is the fire speed, to the frame.
void expectSteadyFire(const std::vector<double>& shots, double fireSpeed) {
  // Starting at the second shot keeps i - 1 in range, and it means a list of no shots or one shot
  // passes without a check. Callers therefore pin the number of shots themselves before relying on
  // this.
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i] - shots[i - 1], fireSpeed, 1.5 * kFrame) << "between shots " << i - 1 << " and " << i;
}

// Judged against the sample before, so the first sample never counts as moving. The limit is a
// distance per sample, not a speed, and just absorbs rounding while the enemy stands.
bool moving(const Samples& s, std::size_t i) {
  return i > 0 && glm::distance(s[i].position, s[i - 1].position) > 1e-4f;
}

/// Shots that fell inside one of the stretches.
int shotsWithin(const std::vector<double>& shots, const std::vector<std::pair<double, double>>& stretches) {
  // Stretches are half-open: for one from 2.0 to 3.0, a shot at 2.0 counts and a shot at 3.0 does
  // not. So a shot at the very moment a movement ends belongs to the stand that follows.
  int n = 0;
  for (double t : shots)
    for (auto [a, b] : stretches) n += t >= a && t < b;
  return n;
}

/// The range with only this enemy awake-able, the player standing `distance` in front of it.
void faceAlone(Range& range, const std::string& name, float distance) {
  // The watchers are narrowed down before the player is moved close, so that his arrival cannot
  // wake a neighbour whose shots or hits would blur the measurement.
  range.start(false);
  range.onlyWatching(name);
  range.moveTo(range.before(name, distance));
}

TEST(SimpleEnemyCycle, TheStationaryEnemyFiresEveryFireSpeedFromWaking) {
  Range range;
  faceAlone(range, "Stationary1", 8);
  const float fireSpeed = range.enemy("Stationary1").fireSpeed;
  // Long enough for five shots but not for a sixth: with a fire speed of 1 s the recording lasts
  // 5.3 s and shots are due 1, 2, 3, 4 and 5 s after waking. The extra 0.3 s is what waking itself
  // may take.
  const Samples samples = range.record("Stationary1", 5 * fireSpeed + 0.3);
  const double woke = wakeTime(samples);
  ASSERT_GE(woke, 0) << "standing 8 units in front of it did not wake it";
  const auto shots = shotTimes(samples);
  // Fatal rather than an EXPECT, because front() below needs at least one shot.
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_NEAR(shots.front() - woke, fireSpeed, 1.5 * kFrame);
  expectSteadyFire(shots, fireSpeed);
  // Exact only if the damage adds up to five full hits on the player's 100 points, so this checks
  // that the shots land as well as when they are fired.
  EXPECT_FLOAT_EQ(range.player().hitPoints, 100 - 5 * range.at<EnemyBase>("Stationary1").fireStrength);
  EXPECT_TRUE(phases(samples, moving).empty()) << "a stationary enemy moved";
}

// Splits one recording into stretches of movement and the stands between them, then holds each
// against the interval limits read from the strafer itself, so retuning those fields does not
// break the test.
TEST(SimpleEnemyCycle, TheStraferSideStepsWithoutFiringThenStandsAndFires) {
  Range range;
  faceAlone(range, "Strafer2", 8);
  const EnemyStrafer& strafer = range.at<EnemyStrafer>("Strafer2");
  // Both ends of the walk are read before the recording, so the enemy's own movement cannot shift
  // the marks it is measured against.
  const glm::vec3 home = range.object("Strafer2").transform().position();
  const glm::vec3 far = range.object("Strafer2/FarPoint").transform().position();
  const Samples samples = range.record("Strafer2", 14);
  const double woke = wakeTime(samples);
  ASSERT_GE(woke, 0);
  const auto steps = phases(samples, moving);
  const auto shots = shotTimes(samples);
  // Three side-steps give the loop below at least two complete ones, each with the whole stand
  // after it.
  ASSERT_GE(steps.size(), 3u);
  EXPECT_NEAR(steps.front().first - woke, strafer.startWait, 2 * kFrame) << "the first side-step waits startWait";
  // Every side-step but the last (cut off by the end of the recording) lasts a side-step time.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    const double length = steps[i].second - steps[i].first;
    EXPECT_GE(length, strafer.strafIntervalMin - 2 * kFrame) << "side-step " << i;
    EXPECT_LE(length, strafer.strafIntervalMax + 2 * kFrame) << "side-step " << i;
    // Standing between two side-steps: a stand-and-fire time, its first shot a fire speed in.
    const double stand = steps[i + 1].first - steps[i].second;
    EXPECT_GE(stand, strafer.fireIntervalMin - 2 * kFrame) << "stand " << i;
    EXPECT_LE(stand, strafer.fireIntervalMax + 2 * kFrame) << "stand " << i;
    // The search takes the first shot at or after the end of the side-step. If this stand had no
    // shot, it would find one from a later stand, and the timing check would then fail.
    const auto first = std::find_if(shots.begin(), shots.end(), [&](double t) { return t >= steps[i].second; });
    ASSERT_NE(first, shots.end());
    EXPECT_NEAR(*first - steps[i].second, range.enemy("Strafer2").fireSpeed, 2 * kFrame) << "stand " << i;
  }
  EXPECT_FALSE(shots.empty());
  EXPECT_EQ(shotsWithin(shots, steps), 0) << "it fired while side-stepping";
  // It walks the line between where it stood and its far point, and no further.
  const float span = glm::distance(home, far);
  // Staying within the span of both ends catches an overshoot at either one: with ends 4 units
  // apart, a point half a unit past the far one is 4.5 from home and fails.
  for (const Sample& s : samples) {
    EXPECT_LE(glm::distance(s.position, home), span + 0.01f);
    EXPECT_LE(glm::distance(s.position, far), span + 0.01f);
  }
}

// The arrivals are indices into the runner's points, where 0 is its start. A runner that goes
// round only has to begin with this list, while one that stops at the last point must match it
// exactly.
struct RunnerCase {
  const char* name;
  bool stopAtLast;
  std::vector<int> arrivals;  // the points it reaches, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }

class SimpleEnemyRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(SimpleEnemyRunner, RunsItsPointsAndFiresAtEachStop) {
  const RunnerCase& c = GetParam();
  Range range;
  faceAlone(range, "Runner3", 10);
  EnemyRunner& runner = range.at<EnemyRunner>("Runner3");
  // Set before the recording loop, so that the whole measured run follows the case's setting.
  runner.stopAtLast = c.stopAtLast;
  const auto points = runner.points();
  ASSERT_EQ(points.size(), 3u) << "its start and its two points";

  Samples samples;
  std::vector<int> arrivals;
  std::vector<double> arrivalTimes;
  // Records 1200 single frames, 20 s in all, instead of one long stretch, so the Run flag can be
  // compared before and after each frame. A change from true to false marks an arrival.
  for (int i = 0; i < 60 * 20; ++i) {
    const bool running = range.animBool("Runner3", "Run");
    Samples one = range.record("Runner3", 1.0 / 60);
    samples.insert(samples.end(), one.begin(), one.end());
    if (running && !range.animBool("Runner3", "Run")) {
      // The index is read in the same frame the flag drops, before the runner can choose its next
      // point. The distance check below confirms that it still names the point just reached.
      arrivals.push_back(runner.currentPointIndex);
      arrivalTimes.push_back(range.now());
      EXPECT_LT(glm::distance(samples.back().position, points[runner.currentPointIndex]), 0.1f);
    }
  }
  if (c.stopAtLast) {
    EXPECT_EQ(arrivals, c.arrivals);
  } else {
    // The runner keeps circling until the recording ends and may arrive more often than listed.
    // Having at least that many arrivals also keeps the iterator range on the next line valid.
    ASSERT_GE(arrivals.size(), c.arrivals.size());
    EXPECT_EQ(std::vector<int>(arrivals.begin(), arrivals.begin() + c.arrivals.size()), c.arrivals);
  }
  const auto shots = shotTimes(samples);
  const auto runs = phases(samples, moving);
  EXPECT_EQ(shotsWithin(shots, runs), 0) << "it fired while running";
  // At each stop, the first shot comes a fire speed after arriving.
  const double fireSpeed = range.enemy("Runner3").fireSpeed;
  for (double at : arrivalTimes) {
    // With a fire speed of 1 s and a recording that ends at 20 s, an arrival at 19.5 s is skipped,
    // since its first shot would fall after the end.
    if (at + fireSpeed + 2 * kFrame > samples.back().t) continue;  // the recording ended first
    const auto first = std::find_if(shots.begin(), shots.end(), [&](double t) { return t >= at; });
    ASSERT_NE(first, shots.end());
    EXPECT_NEAR(*first - at, fireSpeed, 2 * kFrame);
  }
  if (c.stopAtLast) {
    // It stays at its last point and keeps firing from there.
    EXPECT_LT(glm::distance(samples.back().position, points[2]), 0.1f);
    EXPECT_GE(std::count_if(shots.begin(), shots.end(), [&](double t) { return t > arrivalTimes.back(); }), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, SimpleEnemyRunner,
                         ::testing::Values(RunnerCase{"RoundAndBack", false, {1, 2, 0, 1}},
                                           RunnerCase{"StopsAtTheLast", true, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two times replace the hider's own limits for staying upright. Its shot comes a second after
// it is called up, so 0.9 s at most leaves no time to fire, while 2.5 s at least always does.
struct HiderCase {
  const char* name;
  float fireTimeMin, fireTimeMax;
  bool fires;
};

void PrintTo(const HiderCase& c, std::ostream* os) { *os << c.name; }

class SimpleEnemyHider : public ::testing::TestWithParam<HiderCase> {};

TEST_P(SimpleEnemyHider, CrouchesBehindCoverAndFiresOnlyASecondAfterComingUp) {
  const HiderCase& c = GetParam();
  Range range;
  faceAlone(range, "Hider4", 8);
  EnemyHider& hider = range.at<EnemyHider>("Hider4");
  hider.fireTimeMin = c.fireTimeMin;
  hider.fireTimeMax = c.fireTimeMax;
  const Samples samples = range.record("Hider4", 14);
  const double woke = wakeTime(samples);
  ASSERT_GE(woke, 0);
  // The crouch flag is read through the animator's state: behind cover it kneels.
  const auto down = phases(samples, [](const Samples& s, std::size_t i) { return s[i].state == "Crouch"; });
  // The first 0.3 s after waking are left out, so standing idle before the first crouch is not
  // taken for an upright turn. The same 0.3 s is the time allowed for that first crouch.
  const auto up = phases(samples, [&](const Samples& s, std::size_t i) { return s[i].t > woke + 0.3 && s[i].state != "Crouch"; });
  ASSERT_GE(down.size(), 2u);
  EXPECT_NEAR(down.front().first, woke, 0.3) << "it hides at once";
  const auto shots = shotTimes(samples);
  EXPECT_EQ(shotsWithin(shots, down), 0) << "it fired while crouched";
  // The checks below look for a shot in each upright turn, so a case that must not fire ends here.
  if (!c.fires) {
    EXPECT_TRUE(shots.empty()) << "an upright time under a second fired";
    return;
  }
  // The last upright turn is not measured, as the end of the recording may have cut it short.
  for (std::size_t i = 0; i + 1 < up.size(); ++i) {
    const double length = up[i].second - up[i].first;
    EXPECT_GE(length, c.fireTimeMin - 0.3) << "upright " << i;
    EXPECT_LE(length, c.fireTimeMax + 0.3) << "upright " << i;
    const auto first = std::find_if(shots.begin(), shots.end(), [&](double t) { return t >= up[i].first; });
    ASSERT_NE(first, shots.end());
    // Standing up takes the animation's fade; the shot is due a second after the call.
    EXPECT_NEAR(*first - up[i].first, 1.0, 0.3) << "upright " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Upright, SimpleEnemyHider,
                         ::testing::Values(HiderCase{"LongEnoughToFire", 2.5f, 3.5f, true},
                                           HiderCase{"UnderASecond", 0.4f, 0.9f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleEnemyCycle, AStandingControllerFiresEveryFireSpeed) {
  Range range;
  faceAlone(range, "ControllerStationary5", 8);
  const float fireSpeed = range.enemy("ControllerStationary5").fireSpeed;
  // Sized like the stationary enemy's recording: four fire speeds plus 0.3 s leave room for four
  // shots and no fifth.
  const Samples samples = range.record("ControllerStationary5", 4 * fireSpeed + 0.3);
  const double woke = wakeTime(samples);
  ASSERT_GE(woke, 0);
  const auto shots = shotTimes(samples);
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_NEAR(shots.front() - woke, fireSpeed, 1.5 * kFrame);
  expectSteadyFire(shots, fireSpeed);
  EXPECT_TRUE(phases(samples, moving).empty());
}

TEST(SimpleEnemyCycle, AMovingControllerAlternatesSideStepsAndBursts) {
  Range range;
  faceAlone(range, "ControllerMover6", 8);
  const EnemyController& c = range.at<EnemyController>("ControllerMover6");
  const Samples samples = range.record("ControllerMover6", 12);
  const double woke = wakeTime(samples);
  ASSERT_GE(woke, 0);
  const auto steps = phases(samples, moving);
  const auto shots = shotTimes(samples);
  ASSERT_GE(steps.size(), 3u);
  // The opening wait belongs to the movement component, while the limits for bursts and side-steps
  // below come from the controller.
  EXPECT_NEAR(steps.front().first - woke, range.at<EnemyMovementController>("ControllerMover6").startWait, 2 * kFrame);
  EXPECT_EQ(shotsWithin(shots, steps), 0) << "it fired while side-stepping";
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    // The burst after a side-step: first shot 0.3 s in, then every fire speed.
    const auto first = std::find_if(shots.begin(), shots.end(), [&](double t) { return t >= steps[i].second; });
    ASSERT_NE(first, shots.end());
    EXPECT_NEAR(*first - steps[i].second, 0.3, 2 * kFrame) << "burst " << i;
    const double stand = steps[i + 1].first - steps[i].second;
    EXPECT_GE(stand, c.fireDurationMin - 2 * kFrame) << "burst " << i;
    EXPECT_LE(stand, c.fireDurationMax + 2 * kFrame) << "burst " << i;
    // The first side-step is exempt from the length limits, but the burst after it is still
    // checked above.
    if (i > 0) {
      const double step = steps[i].second - steps[i].first;
      EXPECT_GE(step, c.moveDurationMin - 2 * kFrame) << "side-step " << i;
      EXPECT_LE(step, c.moveDurationMax + 2 * kFrame) << "side-step " << i;
    }
  }
}

TEST(SimpleEnemyCycle, ARunningControllerRunsToItsPointAndThenOnlyAims) {
  Range range;
  faceAlone(range, "ControllerRunner7", 12);
  const glm::vec3 point = range.object("ControllerRunner7/RunPoint").transform().position();
  const Samples samples = range.record("ControllerRunner7", 6);
  ASSERT_GE(wakeTime(samples), 0);
  const EnemyController& c = range.at<EnemyController>("ControllerRunner7");
  // The reference points at the live component, so this reads its state after the six seconds of
  // recording.
  EXPECT_FALSE(c.isRunning);
  EXPECT_LT(glm::distance(samples.back().position, point), 0.1f);
  EXPECT_FALSE(range.animBool("ControllerRunner7", "Run"));
  EXPECT_TRUE(shotTimes(samples).empty());
  // Done running, it turns to face the player.
  glm::vec3 toPlayer = range.playerObject().transform().position() - samples.back().position;
  // Height is dropped so that only the heading counts. A dot product above 0.99 means facing
  // within about 8 degrees of the player.
  toPlayer.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(toPlayer), range.object("ControllerRunner7").transform().forward()), 0.99f);
}

}  // namespace

namespace {

TEST(SimpleEnemyCycle, ATakePositionControllerWalksAimingToItsPositionAndFiresFromThere) {
  Range range;
  range.start(false);
  range.noneWatching();
  // Placed on the range as a level would place it, facing the player across open ground.
  engine::GameObject* level = range.scene().object("Range");
  engine::GameObject* taker = range.world().instantiate("enemy_controller_positioner", glm::vec3(-8, 0, 22),
                                                        glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)), level);
  ASSERT_NE(taker, nullptr);
  // The helpers of the range look enemies up by name, so the new one needs its name before the
  // calls below.
  taker->setName("Positioner");
  range.scene().frames(2);
  range.moveTo({-8, 0, 14});
  auto& c = *taker->getComponent<EnemyController>();
  auto& mover = *taker->getComponent<EnemyTakePositionController>();
  const glm::vec3 goal = range.object("Positioner/FiringPosition").transform().position();
  // With no enemy watching, sight will not start this one: the target is set by hand and the move
  // is invoked by name.
  c.target = &range.playerObject();
  taker->getComponent<EnemyTakePositionController>()->invoke("takePosition", 0);
  // The length follows the enemy's own speeds, so slower settings get a longer recording. At 1.5
  // units a second and a fire speed of 1 s it is 2 + 2 + 4 = 8 s.
  const Samples samples = range.record("Positioner", 2 + 3 / mover.movementSpeed + 4 * c.fireSpeed);
  const auto steps = phases(samples, moving);
  // Exactly one stretch of movement: a pause on the way, or a step after arriving, would split it
  // or add another.
  ASSERT_EQ(steps.size(), 1u);
  // Nothing here wakes by sight, so the wait is counted from the first sample, right after the
  // move was invoked.
  EXPECT_NEAR(steps[0].first - samples.front().t, mover.startWaitTime, 3 * kFrame);
  EXPECT_LT(glm::distance(samples.back().position, goal), 0.2f);
  EXPECT_FALSE(range.animBool("Positioner", "walkRightWhileAiming"));
  const auto shots = shotTimes(samples);
  ASSERT_GE(shots.size(), 3u);
  EXPECT_GE(shots.front(), steps[0].second) << "it fired before it took its position";
  EXPECT_NEAR(shots.front() - steps[0].second, c.fireSpeed, 2 * kFrame);
  expectSteadyFire(shots, c.fireSpeed);
}

}  // namespace
