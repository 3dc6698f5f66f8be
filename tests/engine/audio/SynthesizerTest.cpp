// Every shipped recipe, and what a broken one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "tests/support/MalformedJson.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Built from the source directory given at compile time, so the tests read the shipped recipes and
// not copies.
const fs::path kSounds = fs::path(FIELDFIRE_SOURCE_DIR) / "content" / "sounds";

// A scratch folder that is removed again.
struct TempFolder {
  // The running test's name is part of the path, which keeps tests of one run out of each other's
  // folder.
  fs::path path = fs::temp_directory_path() / ("fieldfire-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempFolder() { fs::create_directories(path); }
  // Runs also when a failed ASSERT leaves the test early, so no files stay behind for a later run.
  ~TempFolder() { fs::remove_all(path); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file.
  void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

TEST(Synthesizer, EveryRecipeRendersAudibleUnclippedAndDeterministic) {
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(kSounds))
    if (item.path().extension() == ".json") files.push_back(item.path());
  // Without this an empty folder would pass, because the loop below would check nothing.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // Must exist before the load, so that the loader's complaint can be shown when the recipe is
    // refused.
    LogCapture capture;
    const auto recipe = loadSoundRecipe(file.string(), file.stem().string());
    ASSERT_TRUE(recipe) << capture.text();

    const std::vector<float> samples = renderSound(*recipe);
    // Samples of all channels are interleaved in one vector. The length is rounded to whole frames
    // before it is multiplied by the channel count, so a stereo sound never ends in half a frame.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(recipe->length * kAudioSampleRate)) *
                                  static_cast<std::size_t>(recipe->channels));
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : samples) {
      // Has to come before the peak: std::max keeps its first argument when the second is NaN, so
      // a NaN sample would otherwise go unnoticed there.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    // The loudest sample must land on the level the recipe asks for, and that level must itself
    // stay below full scale.
    EXPECT_NEAR(peak, recipe->peak, 1e-4f);
    EXPECT_LT(peak, 1.0f);
    // This is the root mean square over the whole sound. A single loud click in silence would pass
    // the peak check but fails here.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.01) << "too quiet";
    EXPECT_EQ(renderSound(*recipe), samples) << "not deterministic";

    if (recipe->loop) {
      // The wrap must not jump more than the sound itself does from one sample to the next.
      const auto channels = static_cast<std::size_t>(recipe->channels);
      float largestStep = 0.0f;
      // Stepping back by the channel count compares a sample with the same channel one frame
      // earlier: in stereo, index 2 with 0 and 3 with 1.
      for (std::size_t i = channels; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - channels]));
      // The first frame follows the last one when the sound loops, so each channel's first sample
      // is held against its last, which starts at size() - channels.
      for (std::size_t c = 0; c < channels; ++c)
        EXPECT_LE(std::fabs(samples[c] - samples[samples.size() - channels + c]), largestStep);
    }
  }
}

TEST(Synthesizer, SeedChangesNoiseButNotLength) {
  std::string error;
  const std::string text = R"({"length": 0.1, "seed": SEED, "layers": [{"wave": "white"}]})";
  auto withSeed = [&](const std::string& seed) {
    std::string t = text;
    // The search is case-sensitive, so it finds the upper-case placeholder and passes over the
    // "seed" key. Four characters are replaced, however long the new seed is.
    t.replace(t.find("SEED"), 4, seed);
    return renderSound(*parseSoundRecipe(t, "noise", "noise.json", error));
  };
  const auto a = withSeed("1");
  const auto b = withSeed("2");
  EXPECT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
}

TEST(Synthesizer, BadRecipesNameTheFileAndThePath) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Each text is broken in one way, and its message gives the file, then the slash-separated path
  // to the offending value with array positions counted from 0. The bar "x . . ." holds 4 steps,
  // one for each mark between blanks.
  const Case cases[] = {
      {R"({"length": 0.2, "layers": [)", "bad.json: not valid JSON"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "frq": 100}]})", "bad.json: /layers/0/frq: unknown key"},
      {R"({"length": 0.2, "layers": [{"wave": "kazoo"}]})", "bad.json: /layers/0/wave: expected one of sine"},
      {R"({"length": -1, "layers": [{"wave": "sine"}]})", "bad.json: /length: expected a number"},
      {R"({"length": 0.2, "layers": [{"filters": [{"type": "lowpass", "q": "high"}]}]})",
       "bad.json: /layers/0/filters/0/q: expected a number"},
      {R"({"layers": [{"wave": "sine"}]})", "bad.json: /length: a sound needs its length"},
      {R"({"bars": 1, "instruments": {"k": {"length": 0.1, "layers": [{}]}},
           "tracks": [{"instrument": "k", "bars": ["x . . ."]}]})",
       "bad.json: /tracks/0/bars/0: has 4 steps, a bar has 16"},
      {R"({"bars": 1, "instruments": {}, "tracks": [{"instrument": "snare", "bars": []}]})",
       "bad.json: /tracks/0/instrument: no instrument named 'snare'"},
      {R"({"length": 0.2, "layers": [{"freq": 1e400}]})",
       "bad.json: /layers/0/freq: number too big for a double: 1e400"},
      {R"({"length": 0.2, "seed": )" + fieldfire_test::hugeInteger() + R"(, "layers": [{}]})",
       "bad.json: /seed: number too big for a double: 777"},
      {R"({"length": 0.2, "layers": [)" + fieldfire_test::nested(R"({"vibrato": )", "{}", "}", 100000) + "]}",
       "bad.json: /layers/0/vibrato/vibrato/vibrato"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The text is cut for the failure output because one case nests 100000 levels deep.
    EXPECT_FALSE(parseSoundRecipe(c.text, "bad", "bad.json", error)) << c.text.substr(0, 200);
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error.substr(0, 500);
    // The path of the deeply nested case would run to hundreds of thousands of characters, so the
    // message has to shorten it.
    EXPECT_LT(error.size(), 400u);
  }
}

TEST(SoundLibrary, LoadsAFolderSkipsBrokenFilesAndCachesClips) {
  TempFolder folder;
  folder.write("beep.json", R"({"length": 0.25, "layers": [{"wave": "square", "freq": 880}]})");
  folder.write("broken.json", R"({"length": 0.25, "layers": [{"wave": "square", "fre": 880}]})");
  folder.write("huge.json", R"({"length": 0.25, "layers": [{"wave": "square", "freq": 1e400}]})");
  folder.write("notes.txt", "not a sound");
  SoundLibrary library;
  LogCapture capture;
  // Of the four files only beep.json counts: the two broken recipes are logged and skipped, and
  // one bad file does not stop the rest from loading. The text file is no recipe.
  EXPECT_EQ(library.loadFolder(folder.path.string()), 1u);
  EXPECT_TRUE(capture.contains((folder.path / "broken.json").string() + ": /layers/0/fre: unknown key"));
  EXPECT_TRUE(capture.contains((folder.path / "huge.json").string() + ": /layers/0/freq: number too big"));
  EXPECT_EQ(library.names(), std::vector<std::string>{"beep"});

  const ClipPtr beep = library.get("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_DOUBLE_EQ(beep->lengthSeconds(), 0.25);
  // Pointer equality shows that the second request returns the clip made for the first.
  EXPECT_EQ(library.get("beep"), beep);

  // A recipe that failed to load leaves no entry behind, so asking for it gives an empty pointer
  // and a log line, the same as for an unknown name.
  EXPECT_FALSE(library.get("broken"));
  EXPECT_TRUE(capture.contains("no sound named 'broken'"));
  EXPECT_EQ(library.loadFolder((folder.path / "missing").string()), 0u);
  EXPECT_TRUE(capture.contains("does not exist"));
}

// Rendering ahead changes when a sound is made, never what it is: every shipped sound asked for
// while the worker runs (some it has done, some it is on, some it has not reached) is the same
// clip, sample for sample, as one rendered on demand; a library dropped while its worker runs
// neither hangs nor crashes.
TEST(SoundLibrary, RenderingAheadGivesTheSameClipsAsRenderingOnDemand) {
  // The first library never starts a worker, so its clips are the reference for the other.
  SoundLibrary onDemand, ahead;
  ASSERT_GT(onDemand.loadFolder(kSounds.string()), 10u);
  ahead.loadFolder(kSounds.string());
  ahead.renderInBackground();
  std::vector<std::string> names = ahead.names();
  std::reverse(names.begin(), names.end());  // against the worker's order, so they meet midway
  for (const std::string& name : names) {
    const ClipPtr a = ahead.get(name), b = onDemand.get(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_TRUE(std::ranges::equal(a->samples(), b->samples())) << name;
    EXPECT_EQ(ahead.get(name), a) << name << " is kept";
  }
  // Each pass destroys the library right after its worker is started, when there is most likely
  // still work left. Several passes give the timing a chance to differ.
  for (int i = 0; i < 3; ++i) {
    SoundLibrary dropped;
    dropped.loadFolder(kSounds.string());
    dropped.renderInBackground();
  }
}

}  // namespace
}  // namespace engine
