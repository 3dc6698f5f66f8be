// The headless playback state: what code that waits for a sound sees without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoundChannel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Also the most by which runUntil can overshoot the moment it waits for.
constexpr double kFrame = 1.0 / 60.0;

// Silence is enough because these tests look at timing and gain, not at the samples.
ClipPtr silentClip(double seconds) {
  return AudioClip::fromSamples("test", 1, std::vector<float>(static_cast<std::size_t>(seconds * kAudioSampleRate)));
}

// Steps the clock until the predicate holds or `limit` seconds pass; returns the time it took.
template <class Pred>
double runUntil(AudioSystem& audio, Pred done, double limit = 10.0) {
  // The condition is tested before each step, so one that already holds returns 0. One that never
  // holds ends at the limit instead of hanging the test.
  const double start = audio.dspTime();
  while (!done() && audio.dspTime() - start < limit) audio.update(kFrame);
  return audio.dspTime() - start;
}

TEST(AudioPlayback, OneShotEndsAfterItsLengthScaledByPitch) {
  struct Case {
    float pitch;
    double expected;
  };
  // A sound lasts its length divided by its pitch: 1 s at pitch 2 takes 0.5 s, and at 0.5 it takes
  // 2 s.
  for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    AudioSystem audio;
    SoundChannel source(audio);
    source.setPitch(c.pitch);
    source.playOneShot(silentClip(1.0), 0.8f);
    // A one-shot alone makes the source count as playing, with no main clip set.
    EXPECT_TRUE(source.isPlaying());
    const double took = runUntil(audio, [&] { return !source.isPlaying(); });
    // The end is noticed only on a step, hence one frame of tolerance; the tiny extra covers
    // rounding in the summed clock.
    EXPECT_NEAR(took, c.expected, kFrame + 1e-9) << "pitch " << c.pitch;
    EXPECT_EQ(audio.voiceCount(), 0u);
  }
}

TEST(AudioPlayback, MainClipTimeAdvancesWithPitchAndLoopsWrap) {
  AudioSystem audio;
  SoundChannel source(audio);
  source.setClip(silentClip(1.0));
  source.setPitch(1.5f);
  source.play();
  // Twenty steps make 0.2 s of clock time, and at pitch 1.5 that is 0.3 s of clip time.
  for (int i = 0; i < 20; ++i) audio.update(0.01);
  EXPECT_NEAR(source.time(), 0.3, 1e-9);

  source.setLoop(true);
  for (int i = 0; i < 100; ++i) audio.update(0.01);  // 1.5 s more of clip time: 1.8 wraps to 0.8
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.8, 1e-9);

  // Ending the loop does not cut the sound: the clip plays its remaining 0.2 s, then stops and its
  // time goes back to 0.
  source.setLoop(false);
  runUntil(audio, [&] { return !source.isPlaying(); });
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
}

TEST(AudioPlayback, ScheduledPlaybackStartsAtItsDspTime) {
  AudioSystem audio;
  SoundChannel source(audio);
  source.setClip(silentClip(0.5));
  // Moves the clock off zero first, so that a start time wrongly taken as a delay would begin at
  // 1.25 and be caught.
  audio.update(0.25);
  source.playScheduled(1.0);
  EXPECT_TRUE(source.isPlaying());  // waiting counts as playing
  while (audio.dspTime() + 0.1 <= 1.0) audio.update(0.1);
  // From 0.25 in steps of 0.1, the loop stops near 0.95, the last step before the start time.
  EXPECT_EQ(source.time(), 0.0);
  audio.update(0.1);  // passes 1.0 within this step
  // The step ends near 1.05, so only the 0.05 s after the start counts, not the whole step.
  EXPECT_NEAR(source.time(), audio.dspTime() - 1.0, 1e-9);
  runUntil(audio, [&] { return !source.isPlaying(); });
  EXPECT_NEAR(audio.dspTime(), 1.5, 0.1 + 1e-9);
}

TEST(AudioPlayback, ScheduledRestartLetsTheCurrentClipPlayUntilThen) {
  AudioSystem audio;
  SoundChannel source(audio);
  source.setClip(silentClip(1.0));
  source.play();
  audio.update(0.3);
  source.playScheduled(0.5);
  audio.update(0.1);
  EXPECT_NEAR(source.time(), 0.4, 1e-9);  // still the first play
  // This step runs from 0.4 to 0.6 and holds the switch at 0.5: the first play ends there and the
  // new one has 0.1 s behind it.
  audio.update(0.2);
  EXPECT_NEAR(source.time(), 0.1, 1e-9);  // restarted at 0.5
}

TEST(AudioPlayback, PauseKeepsTimeAndDelaysScheduledStarts) {
  AudioSystem audio;
  SoundChannel playing(audio);
  SoundChannel waiting(audio);
  playing.setClip(silentClip(1.0));
  waiting.setClip(silentClip(1.0));
  playing.play();
  waiting.playScheduled(0.5);
  // At this point one source is 0.25 s into its clip and the other still has 0.25 s to wait.
  audio.update(0.25);

  playing.pause();
  waiting.pause();
  EXPECT_FALSE(playing.isPlaying());
  // The clock passes the scheduled 0.5 during the pause. The start moves along with it: resumed at
  // 1.25 with 0.25 s left, the source begins at 1.5.
  audio.update(1.0);
  EXPECT_NEAR(playing.time(), 0.25, 1e-9);
  playing.unPause();
  waiting.unPause();
  audio.update(0.25);
  EXPECT_NEAR(playing.time(), 0.5, 1e-9);
  EXPECT_EQ(waiting.time(), 0.0);  // its 0.25 s of waiting left were kept through the pause
  audio.update(0.1);
  EXPECT_NEAR(waiting.time(), 0.1, 1e-9);
}

TEST(AudioPlayback, PauseAllHoldsEverythingButSourcesThatIgnoreIt) {
  AudioSystem audio;
  SoundChannel game(audio);
  SoundChannel menu(audio);
  game.setClip(silentClip(1.0));
  menu.setClip(silentClip(1.0));
  menu.setIgnoreListenerPause(true);
  game.play();
  menu.play();
  audio.playClipAtPoint(silentClip(0.2), {0, 0, 0});
  audio.pauseAll();
  audio.update(0.5);
  EXPECT_EQ(game.time(), 0.0);
  // Unlike pause(), pauseAll leaves isPlaying() true while the source's time stands still.
  EXPECT_TRUE(game.isPlaying());
  EXPECT_NEAR(menu.time(), 0.5, 1e-9);
  // The 0.2 s point sound would have ended within that 0.5 s step, so a count of three shows that
  // it was held too.
  EXPECT_EQ(audio.voiceCount(), 3u);
  audio.resumeAll();
  audio.update(0.25);
  EXPECT_NEAR(game.time(), 0.25, 1e-9);
  EXPECT_EQ(audio.voiceCount(), 2u);  // the point sound ended
}

TEST(AudioPlayback, SetTimeSeeksOrSetsTheNextStart) {
  AudioSystem audio;
  SoundChannel source(audio);
  source.setClip(silentClip(1.0));
  // With nothing playing, the time is kept for the next play(), which starts at 0.6 and reaches
  // 0.7 after the step.
  source.setTime(0.6);
  source.play();
  audio.update(0.1);
  EXPECT_NEAR(source.time(), 0.7, 1e-9);
  // While playing, the same call seeks at once, with no update needed before time() shows it.
  source.setTime(0.2);
  EXPECT_NEAR(source.time(), 0.2, 1e-9);
  source.setTime(5.0);  // clamped into the clip
  EXPECT_LT(source.time(), 1.0);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST(AudioPlayback, OneShotsOverlapAndDieWithTheirSource) {
  AudioSystem audio;
  {
    SoundChannel source(audio);
    source.playOneShot(silentClip(1.0));
    audio.update(0.5);
    // A second one-shot adds a voice instead of replacing the first. At 1.1 s the first has ended
    // and the second is 0.6 s in.
    source.playOneShot(silentClip(1.0));
    EXPECT_EQ(audio.voiceCount(), 2u);
    audio.update(0.6);
    EXPECT_EQ(audio.voiceCount(), 1u);
  }
  // The source is destroyed by now. Its second sound had 0.4 s left, yet no voice may remain after
  // this step.
  audio.update(kFrame);
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST(AudioPlayback, MasterVolumeScalesEveryGain) {
  AudioSystem audio;
  SoundChannel source(audio);
  source.setVolume(0.5f);
  EXPECT_FLOAT_EQ(source.gain().left, 0.5f);
  audio.setMasterVolume(0.4f);
  // Gain is the source's volume times the master volume, 0.5 * 0.4 = 0.2, and it follows a change
  // without an update.
  EXPECT_FLOAT_EQ(source.gain().left, 0.2f);
  EXPECT_FLOAT_EQ(source.gain().right, 0.2f);
  audio.setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(source.gain().left, 0.0f);
  // A volume above the range is clamped to 1, unlike the non-finite values in the next test, which
  // are refused.
  audio.setMasterVolume(7.0f);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

TEST(AudioPlayback, BadValuesAreRefusedWithALogLine) {
  AudioSystem audio;
  SoundChannel source(audio);
  LogCapture capture;
  // A refused value leaves the old one in place, here the default of 1, and a negative step leaves
  // the clock at 0.
  source.setPitch(std::nanf(""));
  source.setVolume(INFINITY);
  audio.update(-1.0);
  source.play();  // no clip
  EXPECT_EQ(source.pitch(), 1.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(audio.dspTime(), 0.0);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(capture.contains("source pitch"));
  EXPECT_TRUE(capture.contains("source volume"));
  EXPECT_TRUE(capture.contains("frame time"));
  EXPECT_TRUE(capture.contains("without a clip"));
}

TEST(AudioPlayback, SourceOutlivingItsSystemStaysSafe) {
  auto audio = std::make_unique<AudioSystem>();
  SoundChannel source(*audio);
  source.setClip(silentClip(1.0));
  source.play();
  // The source was built on this system and is still playing when it goes. Later calls must not
  // reach the destroyed system, and the source keeps its own playing state.
  audio.reset();
  source.stop();
  source.play();
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine
