#pragma once
// A player's own arrangement of the touch controls: where each one sits, its size and opacity,
// whether an optional one is shown, and the left-handed mirror. Three of them are kept in the
// store, each as the text code the player can export and import (LayoutCode.h), and the one in
// use is named by its slot.
#include <array>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class KeyValueStore;
}

/// The controls a player may move, in the order their places are written in a layout code.
enum class TouchControl { Stick, Sprint, Fire, LeftFire, Aim, Reload, Crouch, Jump, WeaponSwitch, Grenade, Flashbang };
inline constexpr int kTouchControlCount = 11;

struct TouchControlInfo {
  /// Where the control lies below the HUD (and below the editor's stage, which copies it).
  const char* path;
  /// A second control that always stands where this one does (the automatic-fire button under
  /// the fire button, the main gun under the sidearm), or null.
  const char* follower;
  /// What the editor calls it.
  const char* caption;
  /// Only the left fire button may be switched off; it starts off.
  bool optional;
  /// The thumbs' controls change sides in the left-handed mirror; the gun switch stays in the
  /// top row beside the readouts.
  bool mirrors;
};
const TouchControlInfo& controlInfo(int control);

struct ControlPlace {
  /// False: where the HUD puts the control by default, at the size it has by default.
  bool placed = false;
  /// The centre, canvas units from the bottom-left of a canvas TouchLayout::canvasWidth wide.
  glm::vec2 center{0.0f};
  float scale = 1.0f;
  float opacity = 1.0f;
  bool shown = true;
};

struct TouchLayout {
  /// The width of the canvas the places were made on (the height is always the reference's).
  float canvasWidth = 1280.0f;
  /// Left-handed: the readouts that belong to the thumbs (health, ammunition, the still half of
  /// the screen) change sides with them.
  bool mirrored = false;
  std::array<ControlPlace, kTouchControlCount> controls{};

  TouchLayout();
  ControlPlace& operator[](TouchControl c) { return controls[static_cast<int>(c)]; }
  const ControlPlace& operator[](TouchControl c) const { return controls[static_cast<int>(c)]; }
  bool operator==(const TouchLayout&) const;
};

/// How far a control may grow, and how faint it may get (still seen, never lost).
inline constexpr float kMaxControlScale = 1.8f;
inline constexpr float kMinControlOpacity = 0.2f;
/// Every touch target stays at least this big (about 9 mm on a phone).
inline constexpr float kMinTouchTarget = 96.0f;

inline constexpr int kLayoutSlots = 3;
/// "TouchLayout1" .. "TouchLayout3": a slot's layout code (missing or empty: the default).
std::string layoutKey(int slot);
/// The slot in use, 1..3.
inline constexpr const char* kLayoutSlotKey = "TouchLayoutSlot";

int storedLayoutSlot(const engine::KeyValueStore& store);
/// The slot's layout; a stored code that does not read is logged and the default taken.
TouchLayout storedLayout(const engine::KeyValueStore& store, int slot);
void storeLayout(engine::KeyValueStore& store, int slot, const TouchLayout& layout);
