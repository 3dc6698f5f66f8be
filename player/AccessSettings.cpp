#include "player/AccessSettings.h"

#include <algorithm>
#include <iterator>

#include "engine/store/KeyValueStore.h"

namespace accessibility {

namespace {

// Reduced motion keeps a hint of each jolt and flash, so a hit or a blast still reads as one;
// a flashbang still whitens the screen enough to be felt, without the full glare.
constexpr float kReducedMotion = 0.25f, kReducedFlash = 0.4f;

int storedInt(const engine::KeyValueStore* store, const char* key, int fallback) {
  return store ? store->getInt(key, fallback) : fallback;
}

}  // namespace

bool subtitles(const engine::KeyValueStore* store) { return storedInt(store, kSubtitlesKey, 0) != 0; }

int hudScalePercent(const engine::KeyValueStore* store) {
  return std::clamp(storedInt(store, kHudScaleKey, 100), kMinHudScale, kMaxHudScale);
}

float hudScale(const engine::KeyValueStore* store) { return static_cast<float>(hudScalePercent(store)) / 100.0f; }

int nextHudScalePercent(int percent) {
  const int next = (std::clamp(percent, kMinHudScale, kMaxHudScale) / kHudScaleStep + 1) * kHudScaleStep;
  return next > kMaxHudScale ? kMinHudScale : next;
}

ColorPreset colorPreset(const engine::KeyValueStore* store) {
  const int v = storedInt(store, kColorPresetKey, 0);
  return v < 0 || v >= kColorPresetCount ? ColorPreset::Standard : static_cast<ColorPreset>(v);
}

const char* colorPresetName(ColorPreset preset) {
  static const char* const kNames[kColorPresetCount] = {"STANDARD", "DEUTERANOPIA", "PROTANOPIA", "TRITANOPIA"};
  return kNames[static_cast<int>(preset)];
}

int menuTextPercent(const engine::KeyValueStore* store) {
  const int v = storedInt(store, kMenuTextSizeKey, kMenuTextSizes[0]);
  return std::find(std::begin(kMenuTextSizes), std::end(kMenuTextSizes), v) != std::end(kMenuTextSizes) ? v
                                                                                                      : kMenuTextSizes[0];
}

float menuTextScale(const engine::KeyValueStore* store) { return static_cast<float>(menuTextPercent(store)) / 100.0f; }

bool reducedMotion(const engine::KeyValueStore* store) { return storedInt(store, kReducedMotionKey, 0) != 0; }

float motionScale(const engine::KeyValueStore* store) { return reducedMotion(store) ? kReducedMotion : 1.0f; }

float flashScale(const engine::KeyValueStore* store) { return reducedMotion(store) ? kReducedFlash : 1.0f; }

engine::Color enemyColor(ColorPreset preset, const engine::Color& standard) {
  // Hues each kind of colour blindness still tells from white, grey and the greens and browns
  // of the levels: blue where red and green merge, yellow where red goes dark, magenta where
  // blue and yellow merge.
  switch (preset) {
    case ColorPreset::Deuteranopia: return {0.15f, 0.55f, 1.0f, standard.a};
    case ColorPreset::Protanopia: return {1.0f, 0.86f, 0.1f, standard.a};
    case ColorPreset::Tritanopia: return {1.0f, 0.2f, 0.7f, standard.a};
    case ColorPreset::Standard: break;
  }
  return standard;
}

}  // namespace accessibility
