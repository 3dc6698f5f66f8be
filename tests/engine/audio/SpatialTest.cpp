/*
 * Checks how distance and direction turn into the loudness of each ear. A table runs distanceGain
 * over both rolloff curves and their held ends. voiceGain is then called for one source whose
 * blend, volume argument and listener facing change step by step, so each expectation rests on the
 * fields set before it.
 */
#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"

namespace engine {
namespace {

TEST(Spatial, DistanceFallOff) {
  struct Case {
    AudioRolloff rolloff;
    float distance, minDistance, maxDistance, gain;
  };
  // Logarithmic gain is minDistance / distance, so 2 / 20 gives 0.1. Linear gain falls from 1 at
  // minDistance to 0 at maxDistance, so 8.5 between 1 and 11 gives 2.5 / 10 = 0.25.
  const Case cases[] = {
      {AudioRolloff::Logarithmic, 0.5f, 1, 500, 1.0f},
      {AudioRolloff::Logarithmic, 1.0f, 1, 500, 1.0f},
      {AudioRolloff::Logarithmic, 4.0f, 1, 500, 0.25f},
      {AudioRolloff::Logarithmic, 20.0f, 2, 500, 0.1f},
      {AudioRolloff::Logarithmic, 1000.0f, 1, 10, 0.1f},  // held at its value at maxDistance
      {AudioRolloff::Linear, 0.5f, 1, 11, 1.0f},
      {AudioRolloff::Linear, 6.0f, 1, 11, 0.5f},
      {AudioRolloff::Linear, 8.5f, 1, 11, 0.25f},
      {AudioRolloff::Linear, 11.0f, 1, 11, 0.0f},
      {AudioRolloff::Linear, 50.0f, 1, 11, 0.0f},
      {AudioRolloff::Linear, 3.0f, 0, 10, 0.7f},       // min 0 is taken as 0.01
      {AudioRolloff::Logarithmic, 5.0f, 3, 1, 1.0f},   // max below min is taken as min
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(distanceGain(c.rolloff, c.distance, c.minDistance, c.maxDistance), c.gain, 0.005f)
        << "distance " << c.distance << " min " << c.minDistance << " max " << c.maxDistance;
  }
}

TEST(Spatial, BlendMixes2DAndDistanceGainAndPansBySide) {
  ListenerPose listener;  // at the origin, facing +Z, +X on the right
  SpatialSettings source;
  source.position = {8, 0, 0};
  source.minDistance = 2;
  source.rolloff = AudioRolloff::Logarithmic;

  source.spatialBlend = 0.0f;
  StereoGain g = voiceGain(source, 1.0f, 1.0f, listener);
  EXPECT_FLOAT_EQ(g.left, 1.0f);
  EXPECT_FLOAT_EQ(g.right, 1.0f);

  source.spatialBlend = 1.0f;
  g = voiceGain(source, 1.0f, 1.0f, listener);
  EXPECT_FLOAT_EQ(g.right, 0.25f);
  EXPECT_LT(g.left, g.right);

  source.spatialBlend = 0.5f;
  // The distance gain is 2 / 8 = 0.25, half blended to 0.625, then halved by the third argument to
  // 0.3125.
  g = voiceGain(source, 1.0f, 0.5f, listener);
  EXPECT_FLOAT_EQ(g.right, 0.5f * (1.0f + 0.5f * (0.25f - 1.0f)));

  listener.forward = {0, 0, -1};  // turned round: the source is now on the left
  source.spatialBlend = 1.0f;
  g = voiceGain(source, 1.0f, 1.0f, listener);
  EXPECT_GT(g.left, g.right);
  // With the listener facing -Z this point is straight ahead, so neither side is favoured.
  EXPECT_FLOAT_EQ(panFor(listener, {0, 0, -5}), 0.0f);
}

}  // namespace
}  // namespace engine
