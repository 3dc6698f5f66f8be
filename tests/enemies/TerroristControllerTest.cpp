// A terrorist from its kind template: its set-up names its routine, it fires at its fireRate while
// shooting with its shot sounds in turn, reacts to the first alert only, runs through its alert
// and cover points by their cursors, and its idle aim fades out over the first second of play.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/TerroristController.h"
#include "enemies/EnemyProjectiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/enemies/TerroristWorld.h"

using namespace terrorist_test;

namespace {

struct KindCase {
  const char* kind;
  const char* routineName;
};

// One case for each kind template; the same checks run on every kind, so a new kind needs its own
// KindCase with the routine name its set-up should choose.
class TerroristKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TerroristKinds, ItsSetUpNamesTheRoutineOfItsKindAndLetsItBeAlerted) {
  TerroristWorld w;
  engine::LogCapture log;
  TerroristController& t = w.spawn(GetParam().kind);
  ASSERT_TRUE(t.Anim && t.navAgent && t.audioSouce && t.audioController && t.HealthLocator);
  // audioController is the source the shots play on, as the fire tests below check, so a voice
  // sharing it would share its playing state too.
  EXPECT_NE(t.audioSouce.get(), t.audioController.get()) << "the voice needs a source of its own";
  EXPECT_FALSE(t.audioSouce->isPlaying());
  EXPECT_FALSE(log.contains("without a clip")) << "the voice source tried to play as it was added";
  EXPECT_FALSE(t.canAlertOther) << "before its set-up";
  // The same call is made on both sides of settle(): here canAlertOther is still false and no cry
  // may be scheduled, while after the set-up it schedules one and drops canAlertOther again.
  t.getAlert();
  EXPECT_FALSE(t.isInvoking("AlerfSoundWithDelay")) << "an alert before the set-up did something";
  w.settle();
  EXPECT_TRUE(t.canAlertOther);
  EXPECT_EQ(t.MyName, GetParam().routineName);
  // Set-up fills the magazine and records the full health, so both pairs must match before any
  // shot or hit.
  EXPECT_EQ(t.FireBurst, t.FireClipSize);
  EXPECT_EQ(t.totalhealth, t.Health);
  t.getAlert();
  EXPECT_FALSE(t.canAlertOther);
  EXPECT_TRUE(t.isInvoking("AlerfSoundWithDelay"));
}

// The case name is the kind without its first ten characters, the length of "terrorist_", so
// "terrorist_chief" runs as "chief". Naming by kind keeps the names distinct where two kinds share
// the routine "Tactical".
INSTANTIATE_TEST_SUITE_P(
    Terrorist, TerroristKinds,
    ::testing::Values(KindCase{"terrorist_chief", "Chiefs"}, KindCase{"terrorist_commandor", "Commandors"},
                      KindCase{"terrorist_soldier", "Soldiers"}, KindCase{"terrorist_ranger", "Rangers"},
                      KindCase{"terrorist_roof", "RoofTarget"}, KindCase{"terrorist_rocket_launcher", "rocketLauncher"},
                      KindCase{"terrorist_tactical", "Tactical"}, KindCase{"terrorist_tactical_expert", "TacticalExpert"},
                      KindCase{"terrorist_custom_cover", "Tactical"}),
    [](const auto& info) { return std::string(info.param.kind).substr(10); });

// A terrorist told to shoot and nothing else: the tick alone fires.
TerroristController& shooter(TerroristWorld& w, float fireRate) {
  TerroristController& t = w.spawn("terrorist_soldier");
  // The behaviour is chosen before settle(), so the set-up already runs with Select in place.
  t.CurrentBehave = Behave::Select;
  t.fireRate = fireRate;
  w.settle();
  // Time counted while settling must not bring the first shot forward, so the count is zeroed
  // after settle() and just before IsShoot goes up. The callers' frame counts start from here.
  t.bulletTime = 0;
  t.Anim->setBool("IsShoot", true);
  return t;
}

TEST(TerroristFire, AtFireRateTwoTheFirstShotComesOnTheFirstFramePastTwoSecondsAndTheNextCountsFromZero) {
  TerroristWorld w;
  TerroristController& t = shooter(w, 2);
  const int clip = t.FireBurst;
  // Frames of 0.3 s: 1.8 s is not yet past 2, 2.1 s is.
  for (int frame = 1; frame <= 14; ++frame) {
    w.world.runFrame(0.3f);
    // With 0.3 s frames the count reaches 2.1 on frame 7, and again on frame 14 after the restart.
    // Carrying the spare 0.1 s over would also fire on frame 14 (1.9 on frame 13, 2.2 on frame
    // 14), so it is the bulletTime check below that tells a restart from a carry-over.
    const int expected = frame >= 14 ? 2 : frame >= 7 ? 1 : 0;
    ASSERT_EQ(t.shotsFired, expected) << "after frame " << frame;
    if (frame == 7 || frame == 14) {
      EXPECT_EQ(t.bulletTime, 0.0f) << "the count restarts from exactly 0";
    }
  }
  // Each shot takes one round from FireBurst, so two shots leave the clip two short.
  EXPECT_EQ(t.FireBurst, clip - 2);
  EXPECT_NE(w.world.find("EnemyBullet"), nullptr) << "no bullet was fired";
}

TEST(TerroristFire, AtSixtyFramesASecondShotsComeSlightlyMoreThanTwoSecondsApart) {
  TerroristWorld w;
  TerroristController& t = shooter(w, 2);
  std::vector<int> shotFrames;
  // Seven seconds hold the shots due just after 2, 4 and 6 s and end before a fourth at about 8 s.
  for (int frame = 0; frame < 60 * 7; ++frame) {
    const int before = t.shotsFired;
    w.frame();
    if (t.shotsFired > before) shotFrames.push_back(frame);
  }
  ASSERT_EQ(shotFrames.size(), 3u);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) {
    const int gap = shotFrames[i] - shotFrames[i - 1];
    // 120 frames of 1/60 s add up to 2 s give or take float rounding. As the count must go past 2,
    // the shot may need one frame more, hence 120 or 121.
    EXPECT_GE(gap, 120) << "closer than 2 s";
    EXPECT_LE(gap, 121) << "a frame late";
  }
}

TEST(TerroristFire, ItsShotSoundsTakeTurnsAndNoneIsNoShotSound) {
  TerroristWorld w;
  TerroristController& t = shooter(w, 0.1f);
  t.FireSound = {engine::AssetRef{"sound", "rifle_shot"}, engine::AssetRef{"sound", "smg_shot"},
                 engine::AssetRef{"sound", "pistol_shot"}, engine::AssetRef{"sound", "sniper_shot"}};
  std::vector<int> next;
  // The loop counts shots, not frames: frames in which shotsFired stays the same are skipped, so
  // next gets one entry per shot.
  for (int shots = 0; shots < 5;) {
    const int before = t.shotsFired;
    w.frame();
    if (t.shotsFired == before) continue;
    ++shots;
    // By the time the frame is over, index already points at the following clip. Five shots over
    // four clips show the wrap from 3 back to 0.
    next.push_back(t.index);
    EXPECT_TRUE(t.audioController->isPlaying()) << "shot " << shots << " made no sound";
  }
  // The clip played was the one before each of these: 0, 1, 2, 3, 0.
  EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 0, 1}));

  t.FireSound.clear();
  t.index = 0;
  // The last clip may still be sounding; without this stop, isPlaying() below could be true though
  // no new sound was started.
  t.audioController->Stop();
  const int before = t.shotsFired;
  w.run(0.5);
  EXPECT_GT(t.shotsFired, before);
  // Firing goes on with an empty list, and index must stay put rather than step through clips that
  // are not there.
  EXPECT_EQ(t.index, 0);
  EXPECT_FALSE(t.audioController->isPlaying());
}

// Where each bullet was made: at the muzzle, or scattered by whole units while flashed.
std::vector<glm::vec3> bulletOffsets(TerroristWorld& w, TerroristController& t, int shots) {
  std::vector<glm::vec3> out;
  while (static_cast<int>(out.size()) < shots) {
    const int before = t.shotsFired;
    // The muzzle is read before the frame that may fire, so the offset is taken from where it
    // stood going into the shot.
    const glm::vec3 muzzle = t.bulletSpawnPoint->transform().position();
    w.frame();
    if (t.shotsFired == before) continue;
    EnemyBullet* newest = nullptr;
    // The last bullet listed is taken as the newest, which relies on findObjectsOfType listing
    // them in order of creation. Its recorded spawnPosition is used because earlier bullets and
    // this one may have moved on since they were made.
    for (EnemyBullet* b : w.world.findObjectsOfType<EnemyBullet>()) newest = b;
    EXPECT_NE(newest, nullptr);
    if (newest) out.push_back(newest->spawnPosition - muzzle);
  }
  return out;
}

TEST(TerroristFire, FlashedItsBulletsLeaveFromWholeUnitsOffTheMuzzle) {
  TerroristWorld w;
  TerroristController& t = shooter(w, 0.1f);
  t.bulletInaccuracyWhileFlashed = 3;
  // The inaccuracy is already 3 here, so this also shows that the setting has no effect until the
  // flash begins.
  for (const glm::vec3& d : bulletOffsets(w, t, 5)) EXPECT_LT(glm::length(d), 1e-3f) << "scattered unflashed";
  // 100 s outlasts the twelve shots by far, so the flash cannot run out while offsets are being
  // collected.
  t.flashTime = t.initialFlashTime = 100;
  t.MakeEnemyFlash();
  bool scattered = false;
  for (const glm::vec3& d : bulletOffsets(w, t, 12))
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(d[axis], std::round(d[axis]), 1e-3f) << "not a whole unit";
      // An inaccuracy of 3 gives whole offsets from -3 up to 2, the upper end being left out as in
      // an integer random range. The extra 0.001 allows for float error.
      EXPECT_GE(d[axis], -3.001f);
      EXPECT_LE(d[axis], 2.001f);
      // A single draw may well be 0, so one offset among the 36 (twelve bullets, three axes) is
      // enough. Half a unit separates 0 from 1.
      scattered |= std::abs(d[axis]) > 0.5f;
    }
  EXPECT_TRUE(scattered);
}

TEST(TerroristAlert, ASecondAlertDoesNothingNotEvenASecondCry) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_chief");
  w.settle();
  t.getAlert();
  ASSERT_TRUE(t.isInvoking("AlerfSoundWithDelay"));
  // The first cry has to be over before the second alert; otherwise a pending invoke could not be
  // told from a new one.
  ASSERT_TRUE(w.until([&] { return !t.isInvoking("AlerfSoundWithDelay"); }, 3.2)) << "the cry never came";
  w.run(0.2);
  // A chief fights its first run for at least 4 s after half a second; a fresh start would
  // put it back to Select at once.
  ASSERT_EQ(t.CurrentBehave, Behave::AIMING_PLAYER);
  t.getAlert();
  EXPECT_FALSE(t.isInvoking("AlerfSoundWithDelay")) << "a second cry is on its way";
  EXPECT_EQ(t.CurrentBehave, Behave::AIMING_PLAYER) << "the combat routine started again";
}

// Which point each order sent the agent to (-1: none of them).
int headedFor(const TerroristController& t, const TerroristController::Points& points) {
  // An agent without a path has no meaningful destination, so this is checked before comparing
  // positions.
  if (!t.navAgent->hasPath()) return -1;
  glm::vec3 d = t.navAgent->destination();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // A point destroyed in the scene leaves an empty reference in the list. It is skipped but
    // keeps its place, so the returned index still matches the cursor.
    if (!points[i]) continue;
    glm::vec3 p = points[i]->transform().position();
    // Heights are levelled because the agent's destination may lie at another height than the
    // marker; the match is made along the ground, within 0.1.
    p.y = d.y;
    if (glm::distance(p, d) < 0.1f) return static_cast<int>(i);
  }
  return -1;
}

struct CursorCase {
  const char* name;
  const char* order;  // "Alert" or "Cover"
  bool pingPong;
  int points;
  std::vector<int> visits;  // the point headed for after each order
  bool canCrouch;           // after the last order
};

class TerroristCursors : public ::testing::TestWithParam<CursorCase> {};

TEST_P(TerroristCursors, EachOrderSendsItToThePointAtTheCursor) {
  const CursorCase& c = GetParam();
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  t.CurrentBehave = Behave::Select;
  // This is a reference into the terrorist itself, so the points pushed below land in the list
  // that the order will read.
  TerroristController::Points& points = std::string(c.order) == "Alert" ? t.AlertPoints : t.CoverPoints;
  // The points stand 6 units apart: x is -6, 0 and 6 for three of them, far beyond the 0.1
  // tolerance of headedFor.
  for (int i = 0; i < c.points; ++i) points.push_back(w.point({-6.f + 6.f * static_cast<float>(i), 0, 6}));
  t.PingPong = c.pingPong;
  w.settle();
  std::vector<int> visits;
  for (std::size_t i = 0; i < c.visits.size(); ++i) {
    // Orders come 0.1 s apart while the points are 6 units apart, so the cursor moves on with each
    // order and does not wait for arrival.
    t.runing(c.order);
    visits.push_back(headedFor(t, points));
    w.run(0.1);
  }
  EXPECT_EQ(visits, c.visits);
  EXPECT_EQ(t.canCrouch, c.canCrouch);
}

// PingPong starts over at point 0 after the last one (0, 1, 2, 0, 1) instead of walking back
// through the middle. Without it the last point repeats. Of these cases, crouching is allowed at
// the end of the single pass through the alert points, not after cover orders.
INSTANTIATE_TEST_SUITE_P(
    Terrorist, TerroristCursors,
    ::testing::Values(CursorCase{"AlertOnceThrough", "Alert", false, 3, {0, 1, 2, 2, 2}, true},
                      CursorCase{"AlertPingPong", "Alert", true, 3, {0, 1, 2, 0, 1}, false},
                      CursorCase{"CoverRepeatsTheLast", "Cover", false, 2, {0, 1, 1, 1}, false},
                      CursorCase{"CoverPingPong", "Cover", true, 2, {0, 1, 0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerroristCursors, APointGoneFromTheSceneIsPassedOver) {
  TerroristWorld w;
  engine::LogCapture quiet;
  TerroristController& t = w.spawn("terrorist_soldier");
  t.CurrentBehave = Behave::Select;
  t.AlertPoints = {w.point({-6, 0, 6}), w.point({0, 0, 6}), w.point({6, 0, 6})};
  w.world.destroy(*t.AlertPoints[1]);
  w.settle();
  // The reference must have emptied by now, or the orders below would not meet a gap at all.
  ASSERT_FALSE(t.AlertPoints[1]);
  std::vector<int> visits;
  for (int i = 0; i < 3; ++i) {
    t.runing("Alert");
    visits.push_back(headedFor(t, t.AlertPoints));
  }
  // The second order finds the gap, logs it and leaves the agent heading for point 0, yet still
  // moves the cursor on. The third therefore goes to point 2, the last, which also allows
  // crouching.
  EXPECT_EQ(visits, (std::vector<int>{0, 0, 2}));
  EXPECT_TRUE(t.canCrouch);
  EXPECT_NE(quiet.text().find("AlertPoints has no point 1"), std::string::npos) << quiet.text();
}

TEST(TerroristCursors, AnOrderToThePointAlreadyHeadedForChangesNothing) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  t.CurrentBehave = Behave::Select;
  t.AlertPoints = {w.point({4, 0, 6}), w.point({-4, 0, 6})};
  w.settle();
  t.stoped();
  // The agent is sent to point 0 by hand while the cursor is still 0, so the next order names the
  // destination it already has.
  ASSERT_TRUE(t.navAgent->SetDestination(t.AlertPoints[0]->transform().position()));
  t.runing("Alert");
  EXPECT_EQ(t.runningIndex, 0) << "the cursor moved on";
  EXPECT_FLOAT_EQ(TerroristWorld::number(t, "Vertical"), 0.0f) << "it broke into a run";
  // An order name that is neither "Alert" nor "Cover" must leave the cursor alone.
  t.runing("Nowhere");
  EXPECT_EQ(t.runningIndex, 0);
  // Empty lists make the orders do nothing.
  t.AlertPoints.clear();
  t.runing("Alert");
  t.runing("Cover");
  EXPECT_EQ(t.runningIndex, 0);
  EXPECT_FALSE(t.isGoToCover);
}

TEST(TerroristAim, TheSwayedAimFadesOutOverTheFirstSecondOfPlay) {
  TerroristWorld w;
  TerroristController& t = w.spawn("terrorist_soldier");
  t.CurrentBehave = Behave::Select;
  w.run(0.5);
  t.valueAimY = 10;
  t.valueAimX = -6;
  // stoped() is what writes the aim angles to the animator, so it is called again after each
  // change of time or sway. Halfway through the fade, 10 must come out reduced but not gone; the
  // wide bounds leave the exact curve open.
  t.stoped();
  const float early = TerroristWorld::number(t, "VerAimAngle");
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 9.5f);
  EXPECT_LT(TerroristWorld::number(t, "HorAimAngle"), 0.0f);
  // This brings play to 1.1 s, past the one-second fade, so both angles must be exactly 0.
  w.run(0.6);
  t.stoped();
  EXPECT_FLOAT_EQ(TerroristWorld::number(t, "VerAimAngle"), 0.0f);
  EXPECT_FLOAT_EQ(TerroristWorld::number(t, "HorAimAngle"), 0.0f);
  // The sway itself sweeps within its amplitudes.
  t.aimingX = 12;
  t.aimingY = 6;
  // Forty steps of 0.25 s sample 10 s of sway. The sideways angle swings to both sides of zero,
  // within 12 either way, while the vertical one stays between 0 and 6.
  for (int i = 0; i < 40; ++i) {
    w.run(0.25);
    t.aiming();
    EXPECT_LE(std::abs(t.valueAimX), 12.0f);
    EXPECT_GE(t.valueAimY, 0.0f);
    EXPECT_LE(t.valueAimY, 6.0f);
  }
}

}  // namespace
