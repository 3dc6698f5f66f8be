// The colour conversions and the fog curve the lit shaders use, and what each quality level
// costs relative to the others.
#include <gtest/gtest.h>

#include "engine/render/Color.h"
#include "engine/render/Fog.h"
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

TEST(LinearLight, SrgbAndLinearConvertBothWaysOnTheStandardCurve) {
  struct Case {
    float srgb;
    float linear;
  };
  // Points of the published curve: black, the straight segment's end, mid grey, white.
  const Case cases[] = {{0.0f, 0.0f}, {0.04045f, 0.0031308f}, {0.02f, 0.02f / 12.92f},
                        {0.5f, 0.214041f}, {0.7353569f, 0.5f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.srgb);
    EXPECT_NEAR(srgbToLinear(c.srgb), c.linear, 1e-5f);
    EXPECT_NEAR(linearToSrgb(c.linear), c.srgb, 1e-5f);
  }
  for (int i = 0; i <= 255; ++i) {
    const float v = static_cast<float>(i) / 255.0f;
    EXPECT_NEAR(linearToSrgb(srgbToLinear(v)), v, 1e-5f) << i;
  }
  // Out of range is clamped; alpha is coverage and stays as it is.
  EXPECT_EQ(srgbToLinear(-0.5f), 0.0f);
  EXPECT_NEAR(linearToSrgb(2.0f), 1.0f, 1e-6f);
  const glm::vec4 stone = srgbToLinear(hexColor(0x5d5a55, 0.25f));
  EXPECT_NEAR(stone.r, 0.1095f, 1e-3f);
  EXPECT_EQ(stone.a, 0.25f);
}

TEST(LinearLight, FogRisesFromItsStartToItsEndOrByDensity) {
  Environment e = Environment::classic();
  e.fogMode = FogMode::Linear;
  e.fogStart = 40.0f;
  e.fogEnd = 240.0f;
  struct Case {
    float depth;
    float fog;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{40.0f, 0.0f}, Case{140.0f, 0.5f}, Case{240.0f, 1.0f}, Case{900.0f, 1.0f}}) {
    EXPECT_NEAR(fogFactor(e, c.depth), c.fog, 1e-5f) << c.depth;
  }
  e.fogMode = FogMode::Exponential;
  e.fogDensity = 0.02f;
  for (float depth : {0.0f, 25.0f, 50.0f, 100.0f}) {
    EXPECT_NEAR(fogFactor(e, depth), 1.0f - std::exp(-std::pow(e.fogDensity * depth, 2.0f)), 1e-5f) << depth;
  }
  e.fogMode = FogMode::None;
  EXPECT_EQ(fogFactor(e, 500.0f), 0.0f);
}

TEST(QualityLevels, EachLevelCostsNoMoreThanTheNextInEveryField) {
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level);
    const QualitySettings lower = QualitySettings::forLevel(level);
    const QualitySettings higher = QualitySettings::forLevel(level + 1);
    EXPECT_LE(lower.resolutionScale, higher.resolutionScale);
    EXPECT_LE(lower.shadows, higher.shadows);
    EXPECT_LT(lower.shadowMapSize, higher.shadowMapSize);
    EXPECT_LT(lower.shadowDistance, higher.shadowDistance);
    EXPECT_LT(lower.shadowFilterTaps, higher.shadowFilterTaps);
    EXPECT_LT(lower.particleBudget, higher.particleBudget);
    EXPECT_LE(lower.fxaa, higher.fxaa);
    EXPECT_LE(lower.clouds, higher.clouds);
  }
  // The high level's shadows reach no further than the fights need, with at most 2×2 taps.
  const QualitySettings high = QualitySettings::forLevel(2);
  EXPECT_LE(high.shadowDistance, 45.0f);
  EXPECT_LE(high.shadowFilterTaps, 2);
}

}  // namespace
}  // namespace engine
