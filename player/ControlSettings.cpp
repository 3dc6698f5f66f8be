/*
 * Reads the player's control choices from the key-value store and keeps the key bindings there,
 * with a fallback for whatever is absent or out of range. Bindings start from the table in
 * actions: boundKeys lays stored keys over its defaults, bindKey and resetBindings change the
 * store, and applyBindings hands the result to the input. Changing the store does not reach the
 * input by itself, so applyBindings has to follow a change before it is felt.
 */
#include "player/ControlSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "player/HeldWeapon.h"
#include "player/ScopeView.h"

namespace controls {

namespace {

// Callers cast the result to an enum, so `count` must match its number of choices. With a count of
// 3, a stored 5 or -1 gives the fallback, as does a null store.
int storedChoice(const engine::KeyValueStore* store, const char* key, int fallback, int count) {
  const int v = store && store->hasKey(key) ? store->getInt(key, fallback) : fallback;
  return v >= 0 && v < count ? v : fallback;
}

// The field of view the game's sights are measured against, and a scope's magnification from it.
constexpr float kHipFov = 75;

// Empty pieces are kept because position is the slot: "q," gives "q" and an empty second slot. The
// result has at least one entry.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == ',') out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}

}  // namespace

AimAssistLevel aimAssist(const engine::KeyValueStore* store, const engine::Input* input) {
  // A thumb on glass needs the help; a mouse does not.
  const int fallback = input && input->touchScreen() ? 1 : 0;
  return static_cast<AimAssistLevel>(storedChoice(store, "AimAssist", fallback, 3));
}

LookCurve lookCurve(const engine::KeyValueStore* store) {
  return static_cast<LookCurve>(storedChoice(store, "LookCurve", 0, 2));
}

GyroMode gyroMode(const engine::KeyValueStore* store) {
  return static_cast<GyroMode>(storedChoice(store, "GyroAim", 0, 3));
}

const char* zoomSensitivityKey(ZoomLevel level) {
  switch (level) {
    case ZoomLevel::Hip: return "LookSensitivityHip";
    case ZoomLevel::Sights: return "LookSensitivitySights";
    case ZoomLevel::Scope3x: return "LookSensitivityScope3x";
    case ZoomLevel::Scope4x: return "LookSensitivityScope4x";
  }
  return "LookSensitivityHip";
}

float zoomSensitivity(const engine::KeyValueStore* store, ZoomLevel level) {
  const float v = store ? store->getFloat(zoomSensitivityKey(level), 1.f) : 1.f;
  // The finite test comes first because std::clamp would let a NaN through.
  return std::isfinite(v) ? std::clamp(v, kMinZoomSensitivity, kMaxZoomSensitivity) : 1.f;
}

ZoomLevel zoomLevelOf(const HeldWeapon& weapon, bool zoomed) {
  // The tests run from general to special: a weapon whose zoom is a block counts as hip even while
  // zoomed, and magnification matters only once a scope is in use.
  if (!zoomed || !weapon.armed() || weapon.zoomIsBlock()) return ZoomLevel::Hip;
  if (!seenThroughScope(weapon)) return ZoomLevel::Sights;
  // The marksman's scope (24°) magnifies about 3 times, the sniper's (18°) about 4.
  const float fov = weapon.zoomFOV();
  // 75 / 24 is about 3.1 and 75 / 18 about 4.2, so 3.5 parts the two scopes. A zero field of view
  // skips the division and counts as 3x.
  return fov > 0 && kHipFov / fov >= 3.5f ? ZoomLevel::Scope4x : ZoomLevel::Scope3x;
}

// The table is built once and lives as long as the program, so pointers from findAction stay
// valid. An action's name is also its alias in the input and part of its store key: renaming one
// leaves its saved keys behind. An empty default is a free slot.
const std::vector<Action>& actions() {
  // The desktop shooter's keys, keeping this game's own where they do not clash: Left Ctrl
  // fires (as it always did), so Ctrl's crouch is the right one.
  static const std::vector<Action> kActions = {
      {"move forward", "Forward", {"w", "up"}, {}},
      {"move back", "Back", {"s", "down"}, {}},
      {"move left", "Left", {"a", "left"}, {}},
      {"move right", "Right", {"d", "right"}, {}},
      {"move run", "Run", {"leftshift", "rightshift"}, {"padleftstick"}},
      {"fire", "Fire", {"leftctrl", "mouseleft"}, {"padrighttrigger"}},
      {"aim", "Aim", {"z", "mouseright"}, {"padlefttrigger"}},
      {"reload", "Reload", {"r", ""}, {"padx"}},
      {"jump", "Jump", {"space", ""}, {"pada"}},
      {"crouch", "Crouch", {"c", "rightctrl"}, {"padb"}},
      {"swap gun", "Switch gun", {"q", "wheel"}, {"pady"}},
      {"main gun", "Main gun", {"1", ""}, {}},
      {"sidearm", "Sidearm", {"2", ""}, {}},
      {"grenade", "Grenade", {"g", "3"}, {"padrightshoulder"}},
      {"flashbang", "Flashbang", {"4", ""}, {"padleftshoulder"}},
      {"use", "Use", {"e", ""}, {}},
      {"pause", "Pause", {"escape", "p"}, {"padstart"}},
  };
  return kActions;
}

const Action* findAction(std::string_view name) {
  for (const Action& a : actions())
    if (name == a.name) return &a;
  return nullptr;
}

std::string bindingKey(const Action& action) { return std::string("KeyBinding.") + action.name; }

std::vector<std::string> boundKeys(const engine::KeyValueStore* store, const Action& action) {
  std::vector<std::string> keys;
  // A stored entry wins even if its slots are all empty, so an action the player cleared stays
  // cleared instead of getting its defaults back.
  if (store && store->hasKey(bindingKey(action))) keys = split(store->getString(bindingKey(action)));
  else keys.assign(action.defaults.begin(), action.defaults.end());
  keys.resize(kBindingSlots);
  // One spelling per key lets bindKey find clashes by plain comparison.
  for (std::string& k : keys) k = engine::canonicalKeyName(k);
  return keys;
}

namespace {
void storeKeys(engine::KeyValueStore& store, const Action& action, const std::vector<std::string>& keys) {
  std::string text;
  // The reverse of split: "q" and an empty slot become "q,".
  for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? "," : "") + keys[i];
  store.setString(bindingKey(action), text);
}
}  // namespace

void bindKey(engine::KeyValueStore& store, const Action& action, int slot, const std::string& key) {
  if (slot < 0 || slot >= kBindingSlots) return;
  const std::string k = engine::canonicalKeyName(key);
  // An empty key only clears the slot. Without this test it would match the free slots of other
  // actions and rewrite them for nothing.
  if (!k.empty())
    for (const Action& other : actions()) {
      std::vector<std::string> keys = boundKeys(&store, other);
      // Actions without the key are not stored, so they go on following the table's defaults.
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) continue;
      std::replace(keys.begin(), keys.end(), k, std::string());
      storeKeys(store, other, keys);
    }
  // Read again after the loop, which may have taken the key from this action's other slot; an
  // earlier copy would bring it back. Binding "r" to slot 1 of "fire" empties it in "reload" and
  // leaves "leftctrl,r" here.
  std::vector<std::string> keys = boundKeys(&store, action);
  keys[slot] = k;
  storeKeys(store, action, keys);
}

void resetBindings(engine::KeyValueStore& store) {
  // With the entries gone, boundKeys falls back to the table.
  for (const Action& a : actions()) store.deleteKey(bindingKey(a));
}

void applyBindings(const engine::KeyValueStore* store, engine::Input& input) {
  for (const Action& a : actions()) {
    std::vector<std::string> keys;
    for (const std::string& k : boundKeys(store, a))
      if (!k.empty()) keys.push_back(k);
    // Pad buttons come straight from the table, so rebinding keys cannot remove them.
    keys.insert(keys.end(), a.pad.begin(), a.pad.end());
    input.setKeyAlias(a.name, keys);
  }
}

std::string keyCaption(std::string_view key) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"leftctrl", "Left Ctrl"},   {"rightctrl", "Right Ctrl"}, {"leftshift", "Left Shift"},
      {"rightshift", "Right Shift"}, {"leftalt", "Left Alt"},   {"rightalt", "Right Alt"},
      {"mouseleft", "Left Mouse"}, {"mouseright", "Right Mouse"}, {"mousemiddle", "Middle Mouse"},
      {"mousex1", "Mouse 4"},      {"mousex2", "Mouse 5"},      {"wheel", "Wheel"},
      {"wheelup", "Wheel Up"},     {"wheeldown", "Wheel Down"}, {"space", "Space"},
      {"escape", "Esc"},           {"return", "Enter"},         {"backspace", "Backspace"},
      {"tab", "Tab"},              {"up", "Up"},                {"down", "Down"},
      {"left", "Left"},            {"right", "Right"}};
  const std::string k = engine::canonicalKeyName(key);
  if (k.empty()) return "-";
  for (const auto& [name, caption] : kNames)
    if (k == name) return caption;
  std::string out = k;
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace controls
