#pragma once
// The accessibility settings as the store keeps them, read the same way by the HUD, the player,
// the camera, the menus and the settings screen.
//
// Stored keys (ints): "Subtitles" (0 off, 1 captions of the sounds that matter and the marker
// of where they came from), "HudScale" (percent, 80 … 130 in steps of 10, 100 by default),
// "ColorPreset" (0 standard, 1 deuteranopia, 2 protanopia, 3 tritanopia: the colour of enemy
// marks, kill markers, damage arcs and radar enemies), "MenuTextSize" (percent: 100, 115, 130),
// "ReducedMotion" (0 off, 1 camera shake, view kicks and white-outs much weaker).
#include "engine/core/Color.h"

namespace engine {
class KeyValueStore;
}

enum class ColorPreset { Standard = 0, Deuteranopia = 1, Protanopia = 2, Tritanopia = 3 };
inline constexpr int kColorPresetCount = 4;

namespace accessibility {

inline constexpr const char* kSubtitlesKey = "Subtitles";
inline constexpr const char* kHudScaleKey = "HudScale";
inline constexpr const char* kColorPresetKey = "ColorPreset";
inline constexpr const char* kMenuTextSizeKey = "MenuTextSize";
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
inline constexpr int kMinHudScale = 80, kMaxHudScale = 130, kHudScaleStep = 10;
inline constexpr int kMenuTextSizes[] = {100, 115, 130};

bool subtitles(const engine::KeyValueStore* store);
/// The HUD's scale as a factor (0.8 … 1.3); a stored value off the steps is clamped.
float hudScale(const engine::KeyValueStore* store);
int hudScalePercent(const engine::KeyValueStore* store);
/// The next step of the HUD scale, back to the smallest after the largest.
int nextHudScalePercent(int percent);
ColorPreset colorPreset(const engine::KeyValueStore* store);
const char* colorPresetName(ColorPreset preset);
/// The menus' text size as a factor of the designed size.
float menuTextScale(const engine::KeyValueStore* store);
int menuTextPercent(const engine::KeyValueStore* store);
bool reducedMotion(const engine::KeyValueStore* store);
/// What camera shake and the jolt of a hit are multiplied by (1 unless reduced).
float motionScale(const engine::KeyValueStore* store);
/// What the strength of white-outs and pain flashes is multiplied by (1 unless reduced).
float flashScale(const engine::KeyValueStore* store);

/// The colour that marks an enemy under the preset: the crosshair over him, a kill's marker, the
/// arcs of the harm he does and his dot on the radar. Each keeps the alpha of `standard`, which
/// is what the piece wears without a preset.
engine::Color enemyColor(ColorPreset preset, const engine::Color& standard);

}  // namespace accessibility
