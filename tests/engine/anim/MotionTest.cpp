/*
 * Tests motions, which are keyed offsets of position and rotation, from the sampling of a single
 * clip up to a player that moves an object with them. The clips are parsed from JSON text here,
 * apart from the last test, which loads the game's own files. The player adds the sampled offset
 * to the object's rest pose, so most expectations are that rest pose plus an offset worked out
 * from frames of 1/16 s. Stopping, finishing or disabling must bring the rest pose back exactly.
 */
#include <filesystem>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/MotionPlayer.h"
#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestWorld.h"

using namespace engine;
using anim_test::AnimWorld;
using anim_test::occurrences;

namespace {

// The name "test" passed to the parser serves clips without a "name" of their own; one that has
// it, such as Kick, is played under that name.
std::shared_ptr<const MotionClip> clip(const std::string& json) {
  auto c = std::make_shared<MotionClip>();
  std::string error;
  EXPECT_TRUE(parseMotionClip(Json::parse(json), "test.json", "test", *c, error)) << error;
  return c;
}

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// q and -q are the same rotation, so the sign of the dot product is ignored. The dot is the cosine
// of half the angle between the two, and 1 - 1e-6 allows about 0.16 degrees.
void expectNear(const glm::quat& a, const glm::quat& b) { EXPECT_GT(std::abs(glm::dot(a, b)), 1 - 1e-6f); }

// A key that leaves out position or rotation means no offset there, so the rotation of 10 at time
// 1 goes back to 0 at time 3. For the smooth clip at 0.25 the eased value is 0.1875 - 0.03125 =
// 0.15625, which scales both the position and the 10 degrees.
TEST(MotionClipSample, KeysInterpolateLinearlyOrSmoothly) {
  const std::string keys = R"("keys": [{"time": 0}, {"time": 1, "position": [0, 0, -1], "rotation": [10, 0, 0]},
                                       {"time": 3, "position": [0, 1, -1]}])";
  auto linear = clip(R"({"interpolation": "linear", )" + keys + "}");
  auto smooth = clip(R"({"interpolation": "smooth", )" + keys + "}");
  struct Case {
    const MotionClip* c;
    float time;
    glm::vec3 position;
    float pitch;
  };
  const Case cases[] = {
      {linear.get(), 0.25f, {0, 0, -0.25f}, 2.5f},
      {smooth.get(), 0.25f, {0, 0, -0.15625f}, 1.5625f},  // eased: 3u² − 2u³
      {smooth.get(), 0.5f, {0, 0, -0.5f}, 5},
      {linear.get(), 2, {0, 0.5f, -1}, 5},                // the second segment
      {linear.get(), -1, {0, 0, 0}, 0},                   // held before the first key
      {linear.get(), 9, {0, 1, -1}, 0},                   // and after the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const MotionOffset o = c.c->sample(c.time);
    expectNear(o.position, c.position);
    expectNear(o.rotation, eulerToQuat({c.pitch, 0, 0}));
  }
  // No length is given, so it is the time of the last key.
  EXPECT_FLOAT_EQ(linear->length, 3);
  EXPECT_EQ(linear->name, "test");
}

// The length falls back to the last key's time, which is why a single key at time 0 is refused at
// /length although the file never mentions it.
TEST(MotionClipFile, BrokenMotionsAreRefusedWithFileAndJsonPath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"keys": []})", "test.json: /keys: expected a list of at least one key"},
      {R"({"keys": [{"time": 0.5}, {"time": 0.2}]})", "test.json: /keys/1/time: times rise"},
      {R"({"keys": [{"time": 0, "position": [0, 1]}]})", "test.json: /keys/0/position: expected [x, y, z]"},
      {R"({"keys": [{"time": 0}]})", "test.json: /length: a motion lasts more than 0 seconds"},
      {R"({"length": 0.5, "keys": [{"time": 1}]})", "test.json: /length: the last key lies beyond"},
      {R"({"wrap": "bounce", "keys": [{"time": 1}]})", "test.json: /wrap: expected"},
      {R"({"keys": [{"time": 1, "scale": [1, 1, 1]}]})", "test.json: /keys/0/scale: unknown key"},
  };
  for (auto [json, message] : cases) {
    SCOPED_TRACE(json);
    MotionClip out;
    std::string error;
    EXPECT_FALSE(parseMotionClip(Json::parse(json), "test.json", "test", out, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// A kick back and up over half a second, out and home again.
const char* kKick = R"({"name": "Kick", "interpolation": "linear", "keys": [
    {"time": 0}, {"time": 0.25, "position": [0, 0, -0.1], "rotation": [-10, 0, 0]}, {"time": 0.5}]})";

// The order of these members matters: each reference is initialized from the one before it, and
// the object needs the world of the base class.
struct Motions : AnimWorld {
  GameObject& object = world.createObject("Weapon");
  MotionPlayer& player = object.addComponent<MotionPlayer>();
  Transform& t = object.transform();
  Motions() {
    player.addClip(clip(kKick));
    player.addClip(clip(R"({"name": "Sway", "wrap": "loop", "length": 0.5, "keys": [{"time": 0}, {"time": 0.25, "position": [0.1, 0, 0]}]})"));
    player.addClip(clip(R"({"name": "Hold", "wrap": "clamp", "interpolation": "linear", "keys": [{"time": 0}, {"time": 0.25, "position": [0, 0, -0.1]}]})"));
  }
};

// The rest pose is neither at the origin nor unrotated, so an offset applied along the parent's
// axes would show: the kick's -0.1 along z must appear as -0.1 along x.
TEST_F(Motions, PlayerMovesItsObjectFromRestAndReturns) {
  const glm::vec3 restPosition{1, 2, 3};
  const glm::quat restRotation = eulerToQuat({0, 90, 0});
  t.setLocalPosition(restPosition);
  t.setLocalRotation(restRotation);
  EXPECT_FLOAT_EQ(player.normalizedTime(), 1);  // idle: any motion "has passed" its point
  player.play("Kick");
  frames(4);
  // The offset is along the rest pose's own axes: its forward is the world's +X here.
  expectNear(t.localPosition(), {0.9f, 2, 3});
  // The rest rotation stands on the left, so the kick's pitch is applied in the object's own
  // frame; the reverse order would turn it about the parent's x axis.
  expectNear(t.localRotation(), restRotation * eulerToQuat({-10, 0, 0}));
  EXPECT_FLOAT_EQ(player.normalizedTime(), 0.5f);
  EXPECT_TRUE(player.isPlaying("Kick"));
  EXPECT_FALSE(player.isPlaying("Sway"));

  frames(4);
  expectNear(t.localPosition(), restPosition);
  expectNear(t.localRotation(), restRotation);
  EXPECT_FALSE(player.isPlaying());
  // A finished motion keeps its name as the current clip, so code that asks whether it is still
  // running has to use isPlaying.
  EXPECT_EQ(player.currentClip(), "Kick");
  EXPECT_FLOAT_EQ(player.normalizedTime(), 1);

  // At rest the player leaves the transform to others.
  t.setLocalPosition({5, 5, 5});
  frames(2);
  expectNear(t.localPosition(), {5, 5, 5});
}

TEST_F(Motions, WrapModesLoopOrHoldTheLastKey) {
  player.play("Sway");
  // 0.625 s of a 0.5 s loop is 1.25 rounds, hence 0.25.
  run(0.625f);
  EXPECT_FLOAT_EQ(player.normalizedTime(), 0.25f);
  EXPECT_TRUE(player.isPlaying("Sway"));

  // Sway is cut off part-way through with its offset applied. The x of 0 expected below shows that
  // Hold starts from the true rest and not from the swayed position.
  player.play("Hold");
  run(1);
  EXPECT_TRUE(player.isPlaying("Hold"));
  EXPECT_FLOAT_EQ(player.normalizedTime(), 1);
  expectNear(t.localPosition(), {0, 0, -0.1f});
  // Hold never ends by itself; stop takes its offset away at once, with no frame in between.
  player.stop();
  expectNear(t.localPosition(), {0, 0, 0});
}

TEST_F(Motions, AMotionNamedToPlayOnStartRunsFromTheFirstFrame) {
  MotionPlayer& drift = world.createObject("Backdrop").addComponent<MotionPlayer>();
  drift.addClip(clip(R"({"name": "Drift", "wrap": "loop", "length": 2, "keys": [{"time": 0}, {"time": 1, "rotation": [0, 5, 0]}]})"));
  // Set after the component was added but before the first frame, which is when the player acts on
  // it.
  drift.playOnStart = "Drift";
  frames(1);
  EXPECT_TRUE(drift.isPlaying("Drift"));
  EXPECT_FALSE(player.isPlaying());  // one without stays at rest
}

// Two frames bring Kick to 0.125 s, a quarter of its length. Frozen frames must neither advance it
// nor add the offset a second time.
TEST_F(Motions, TimeScaleZeroFreezesAndOutsideWritesBecomeTheRest) {
  player.play("Kick");
  frames(2);
  const glm::vec3 held = t.localPosition();
  world.time().setTimeScale(0);
  frames(3);
  expectNear(t.localPosition(), held);
  EXPECT_FLOAT_EQ(player.normalizedTime(), 0.25f);
  world.time().setTimeScale(1);

  t.setLocalPosition({0, 1, 0});  // the game moves the weapon mid-motion
  // The remaining 0.375 s of Kick fit in this run, so the object ends where the game put it.
  // Returning to the old rest would undo the game's write.
  run(0.5f);
  expectNear(t.localPosition(), {0, 1, 0});
}

TEST_F(Motions, CrossFadeBlendsFromWhereTheObjectIs) {
  player.play("Hold");
  run(0.5f);
  player.crossFade("Kick", 0.25f);
  frames(2);
  // Half-way: between the held −0.1 and the kick's −0.05 at 0.125 s.
  expectNear(t.localPosition(), {0, 0, -0.075f});
  // The 0.25 s fade is over and Kick, whose time ran from the start of the fade, is at its peak
  // key of -0.1.
  frames(2);
  expectNear(t.localPosition(), {0, 0, -0.1f});
  EXPECT_TRUE(player.isPlaying("Kick"));
}

TEST_F(Motions, DisablingReturnsToRestAndUnknownNamesLogOnce) {
  player.play("Kick");
  frames(2);
  // Disabling acts at once, and enabling again further down does not resume Kick.
  player.setEnabled(false);
  expectNear(t.localPosition(), {0, 0, 0});
  EXPECT_FALSE(player.isPlaying());

  LogCapture log;
  player.setEnabled(true);
  player.play("Wave");
  player.play("Wave");
  EXPECT_EQ(occurrences(log.text(), "\"Wave\""), 1);
  EXPECT_FALSE(player.isPlaying());
}

// The game's weapon and camera motions: present under the names the game plays, and small.
TEST(ShippedMotions, LoadUnderTheirNamesAndStaySmall) {
  World world;
  installAnim(world);
  auto& player = world.createObject("Holder").addComponent<MotionPlayer>();
  std::vector<AssetRef> refs;
  // The list comes from the directory itself, so a newly added motion file is covered without a
  // change here.
  for (auto& entry : std::filesystem::directory_iterator(world.assets().root() / "motions"))
    refs.push_back({"motion", entry.path().stem().string()});
  LogCapture log;
  player.setClips(refs);
  // A motion that fails to load is reported in the log, so an empty log stands for the whole
  // directory.
  EXPECT_EQ(log.text(), "");
  for (const char* name : {"Ready", "Fire", "Reload", "Neutral", "Pull", "CamJump", "CamLand", "CamReloadAK47", "CamSwitch"})
    EXPECT_TRUE(player.hasClip(name)) << name;
  auto* library = world.system<AnimationLibrary>();
  for (const AssetRef& ref : refs) {
    // Asks the library for the clip by file name, as the player's own calls go by clip name and
    // give no access to the keys.
    auto m = library->motion(ref.name);
    ASSERT_NE(m, nullptr);
    // The limits apply to the keys' offsets from rest, and to the length of the whole vector
    // rather than to each axis.
    for (const MotionKey& k : m->keys) {
      EXPECT_LE(glm::length(k.position), 0.1f) << ref.name;
      EXPECT_LE(glm::length(k.rotation), 20.0f) << ref.name;
    }
  }
}

}  // namespace
