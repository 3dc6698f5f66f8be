/*
 * Runs AudioSource inside a World, with the AudioLayer from installAudio and time moved on by
 * runFrame. A scene loads in two steps: readScene fills a SceneBuild or reports an error, and
 * adopt then brings the objects into the world, where the source starts by itself. A sound is
 * written "sound:rifle_shot" in a scene and as a pair of strings in code.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/reflect/SceneReader.h"

using namespace engine;

namespace {

struct AudioComponents : ::testing::Test {
  World world;
  // Must stay below world, because members are initialised in order of declaration and this one
  // uses it.
  AudioLayer& layer = installAudio(world, AudioOptions{});
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.runFrame(1.f / 60);
  }
};

TEST_F(AudioComponents, SceneSourcePlaysOnStartAndStopsAfterItsClip) {
  SceneBuild build;
  std::string error;
  SceneReader reader(world);
  ASSERT_TRUE(reader.readScene(Json::parse(R"({"objects": [{"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "sound:rifle_shot", "spatialBlend": 1, "rolloffMode": "Linear"}]}]})"),
                               "test.json", build, error))
      << error;
  world.adopt(build, world.activeScene());
  auto* source = world.find("Gun")->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  const double length = layer.clip({"sound", "rifle_shot"})->lengthSeconds();
  // The extra 0.1 s covers the part of a frame that the helper's whole-number count drops.
  seconds(static_cast<float>(length) + 0.1f);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot({"sound", "headshot"}, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  // Switching the object off silences the one-shot at once, with no frame run in between.
  world.find("Gun")->setActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponents, UnknownSoundsAreRefusedWhenTheSceneLoads) {
  SceneBuild build;
  std::string error;
  SceneReader reader(world);
  EXPECT_FALSE(reader.readScene(Json::parse(R"({"objects": [{"components": [
      {"type": "AudioSource", "clip": "sound:no_such_sound"}]}]})"),
                                "test.json", build, error));
  // The message gives the path to the bad value inside the scene's JSON.
  EXPECT_NE(error.find("/objects/0/components/0/clip: no sound named \"no_such_sound\""), std::string::npos) << error;
}

TEST_F(AudioComponents, MasterVolumeScalesEverySource) {
  GameObject& o = world.createObject("Music");
  auto& source = o.addComponent<AudioSource>();
  source.clip = {"sound", "level_music"};
  source.loop = true;
  source.Play();
  world.runFrame(1.f / 60);
  // Taken before the master volume changes, so the zero below cannot come from a source that was
  // silent all along.
  const float full = source.channel()->gain().left;
  layer.setMasterVolume(0);
  world.runFrame(1.f / 60);
  EXPECT_GT(full, 0.f);
  EXPECT_FLOAT_EQ(source.channel()->gain().left, 0.f);
}

}  // namespace
