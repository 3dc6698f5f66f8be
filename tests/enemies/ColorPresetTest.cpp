// The colour-blind presets on the game's own HUD, on the range's enemies: the kill's hit marker,
// the crosshair over an enemy, the damage arcs and the radar's dots all take the preset's colour,
// and the standard preset keeps the red.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/MiniMap.h"
#include "player/AccessSettings.h"
#include "player/Crosshair.h"
#include "player/DamageArcs.h"
#include "tests/enemies/SimpleEnemyRange.h"

namespace {

using range_test::Range;

// Compares red, green and blue to within 0.001 and leaves alpha out, so pieces of differing
// opacity can still match.
void expectColor(const engine::Color& got, const engine::Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-3) << what;
  EXPECT_NEAR(got.g, want.g, 1e-3) << what;
  EXPECT_NEAR(got.b, want.b, 1e-3) << what;
}

class ColorPresets : public ::testing::TestWithParam<ColorPreset> {};

TEST_P(ColorPresets, TheKillMarkerAndEveryEnemyMarkWearThePresetsColour) {
  const ColorPreset preset = GetParam();
  Range range;
  // The preset is stored before start(), so it is already in place when the range's HUD comes up.
  range.scene().store().setInt(accessibility::kColorPresetKey, static_cast<int>(preset));
  range.start();
  range.scene().wait(2.2);
  range.noneWatching();
  const std::string name = "Stationary1";
  range.standBefore(name, 6);
  SimpleEnemy& enemy = range.enemy(name);
  // One hit point left makes the next landed shot a kill; isDead is asserted below so that an
  // ordinary hit's marker can't pass for the kill's.
  enemy.HP = 1;
  range.scene().aimAt(enemy.aimPoint());
  engine::GameObject* marker = range.scene().object("HUD/HudRoot/HitMarker");
  ASSERT_NE(marker, nullptr);
  range.scene().press(range_test::kFire);
  // Fire stays pressed for up to 20 frames, ending early once the marker shows.
  for (int i = 0; i < 20 && !marker->activeSelf(); ++i) range.scene().frames(1);
  range.scene().release(range_test::kFire);
  ASSERT_TRUE(marker->activeSelf()) << "the shot landed and no marker came";
  ASSERT_TRUE(enemy.isDead);
  const auto* tick = range.scene().at<engine::ui::Image>("HUD/HudRoot/HitMarker/TickNE0");
  ASSERT_NE(tick, nullptr);

  // What each piece wore before presets existed: the game's red.
  const engine::Color red{0.95f, 0.2f, 0.15f, 0.9f};
  const engine::Color want = accessibility::enemyColor(preset, red);
  expectColor(tick->color, want, "kill marker");
  if (preset == ColorPreset::Standard) {
    EXPECT_LT(tick->color.g, 0.5f) << "the standard kill marker is red";
  } else {
    // The three channel differences are summed: 0.2 in each gives 0.6 and passes, while 0.4 in
    // green alone is still too close to the red.
    EXPECT_GT(std::abs(tick->color.r - red.r) + std::abs(tick->color.g - red.g) + std::abs(tick->color.b - red.b), 0.5f)
        << "the preset kept the red";
  }
  const auto* crosshair = range.scene().at<Crosshair>("HUD/HudRoot/Crosshair");
  const auto* arcs = range.scene().at<DamageArcs>("HUD/HudRoot/DamageArcs");
  const auto* radar = range.scene().at<engine::ui::MiniMap>("HUD/HudRoot/Radar/RadarMap");
  ASSERT_TRUE(crosshair && arcs && radar);
  // Each piece's own colour goes back in as the fallback, so these checks hold only if the mapping
  // leaves that colour unchanged.
  expectColor(crosshair->enemyColor, accessibility::enemyColor(preset, crosshair->enemyColor), "crosshair");
  expectColor(arcs->color, accessibility::enemyColor(preset, arcs->color), "damage arcs");
  expectColor(radar->iconColor, accessibility::enemyColor(preset, radar->iconColor), "radar");
  // Outside the standard preset all three must also equal the colour worked out from the marker's
  // red. The standard preset is left out, so there the pieces need not share one exact red.
  if (preset != ColorPreset::Standard) {
    expectColor(crosshair->enemyColor, want, "crosshair");
    expectColor(arcs->color, want, "damage arcs");
    expectColor(radar->iconColor, want, "radar");
  }
}

// The generator turns the preset's name into the test's suffix, so those names must be unique and
// use only characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Presets, ColorPresets,
                         ::testing::Values(ColorPreset::Standard, ColorPreset::Deuteranopia, ColorPreset::Protanopia,
                                           ColorPreset::Tritanopia),
                         [](const auto& info) { return std::string(accessibility::colorPresetName(info.param)); });

}  // namespace
