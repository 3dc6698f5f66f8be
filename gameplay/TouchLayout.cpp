/*
 * Holds the fixed table of movable controls and the rules for comparing and storing layouts. A
 * layout goes into the store as the text of encodeLayout under its slot's key and comes back
 * through decodeLayout, with the default layout as the answer when there is no readable code.
 */
#include "gameplay/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/LayoutCode.h"

namespace {
// Rows follow the order of TouchControl, because the enum's value is the index here and in
// TouchLayout::controls. A row moved alone would give a control another one's path.
const std::array<TouchControlInfo, kTouchControlCount> kControls{{
    {"HudRoot/Joystick", nullptr, "STICK", false, true},
    {"HudRoot/Run", nullptr, "RUN", false, true},
    {"HudRoot/Fire", "HudRoot/AutoShoot", "FIRE", false, true},
    {"HudRoot/LeftFire", nullptr, "LEFT FIRE", true, true},
    {"HudRoot/Zoom", nullptr, "AIM", false, true},
    {"HudRoot/Reload", nullptr, "RELOAD", false, true},
    {"HudRoot/Crouch", nullptr, "CROUCH", false, true},
    {"HudRoot/Jump", nullptr, "JUMP", false, true},
    {"HudRoot/SecondGun", "HudRoot/MainGun", "GUN SWITCH", false, false},
    {"HudRoot/GrenadeBtn", nullptr, "GRENADE", false, true},
    {"HudRoot/FlashBtn", nullptr, "FLASHBANG", false, true},
}};
}  // namespace

// Out-of-range numbers are clamped: -1 gives the stick and 11 the flashbang.
const TouchControlInfo& controlInfo(int control) {
  return kControls[static_cast<std::size_t>(std::clamp(control, 0, kTouchControlCount - 1))];
}

TouchLayout::TouchLayout() {
  for (int i = 0; i < kTouchControlCount; ++i) controls[i].shown = !kControls[i].optional;
}

// Equal as far as a layout code tells them apart.
bool TouchLayout::operator==(const TouchLayout& o) const {
  // The limits are exclusive: widths 1280 and 1281.5 count as equal, 1280 and 1282 do not.
  const auto near = [](float a, float b, float within) { return std::abs(a - b) < within; };
  if (!near(canvasWidth, o.canvasWidth, 2) || mirrored != o.mirrored) return false;
  for (int i = 0; i < kTouchControlCount; ++i) {
    const ControlPlace &a = controls[i], &b = o.controls[i];
    if (a.placed != b.placed || a.shown != b.shown || !near(a.scale, b.scale, 0.02f) ||
        !near(a.opacity, b.opacity, 0.02f))
      return false;
    // Centres count only for placed controls; an unplaced one takes its place from the template.
    if (a.placed && (!near(a.center.x, b.center.x, 2) || !near(a.center.y, b.center.y, 2))) return false;
  }
  return true;
}

// Slot 0 becomes 1 and slot 9 becomes 3, so no other key can be formed.
std::string layoutKey(int slot) { return "TouchLayout" + std::to_string(std::clamp(slot, 1, kLayoutSlots)); }

int storedLayoutSlot(const engine::KeyValueStore& store) {
  return std::clamp(store.getInt(kLayoutSlotKey, 1), 1, kLayoutSlots);
}

TouchLayout storedLayout(const engine::KeyValueStore& store, int slot) {
  const std::string code = store.getString(layoutKey(slot));
  // An empty slot is an ordinary state and gives the default without a warning.
  if (code.empty()) return {};
  std::string error;
  if (std::optional<TouchLayout> layout = decodeLayout(code, error)) return *layout;
  engine::logWarning("the stored " + layoutKey(slot) + " is not a layout code (" + error +
                     "); the default layout is used");
  return {};
}

// Only sets the value; calling the store's save is left to the caller.
void storeLayout(engine::KeyValueStore& store, int slot, const TouchLayout& layout) {
  store.setString(layoutKey(slot), encodeLayout(layout));
}
