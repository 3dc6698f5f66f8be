#pragma once
// The player's own control settings as the store keeps them, read the same way by the look,
// the aim assist, the controller and the settings screen: aim assist, look sensitivity per zoom
// level and the look curve, gyro aiming, and the desktop's key and mouse bindings.
//
// Stored keys: "AimAssist" (int 0 off, 1 light, 2 strong; missing: light on a touch screen, off
// with a mouse), "LookSensitivityHip" / "...Sights" / "...Scope3x" / "...Scope4x" (float,
// multiplier of the look, 1 by default, 0.2 … 3), "LookCurve" (int 0 linear, 1 faster for big
// swipes), "GyroAim" (int 0 off, 1 while aiming, 2 always), "KeyBinding.<action>" (string:
// the action's keys, comma-separated; missing: the defaults below).
#include <string>
#include <string_view>
#include <vector>

class HeldWeapon;
namespace engine {
class Input;
class KeyValueStore;
}  // namespace engine

enum class AimAssistLevel { Off = 0, Light = 1, Strong = 2 };
enum class LookCurve { Linear = 0, Fast = 1 };
enum class GyroMode { Off = 0, WhileAiming = 1, Always = 2 };
/// The zoom levels that each have a look sensitivity: the scopes by their magnification.
enum class ZoomLevel { Hip = 0, Sights = 1, Scope3x = 2, Scope4x = 3 };
inline constexpr int kZoomLevelCount = 4;

namespace controls {

inline constexpr float kMinZoomSensitivity = 0.2f, kMaxZoomSensitivity = 3.0f;

AimAssistLevel aimAssist(const engine::KeyValueStore* store, const engine::Input* input);
LookCurve lookCurve(const engine::KeyValueStore* store);
GyroMode gyroMode(const engine::KeyValueStore* store);
const char* zoomSensitivityKey(ZoomLevel level);
/// The stored multiplier, clamped; 1 when missing.
float zoomSensitivity(const engine::KeyValueStore* store, ZoomLevel level);
/// The level the look is at: the sights of the weapon in hand, or a scope by its magnification.
ZoomLevel zoomLevelOf(const HeldWeapon& weapon, bool zoomed);

/// A control that keys, mouse buttons and controller buttons can work; its name is the key alias
/// the game reads (and the HUD buttons' keys name).
struct Action {
  const char* name;
  const char* caption;
  /// Desktop keys and mouse buttons; the player rebinds these.
  std::vector<const char*> defaults;
  /// Controller buttons, fixed.
  std::vector<const char*> pad;
};
const std::vector<Action>& actions();
const Action* findAction(std::string_view name);
std::string bindingKey(const Action& action);
/// The desktop keys of an action by slot: the stored ones, else the defaults.
std::vector<std::string> boundKeys(const engine::KeyValueStore* store, const Action& action);
/// Each action has this many desktop keys (an empty one works nothing).
inline constexpr int kBindingSlots = 2;
/// Puts the key in the action's slot (an empty key clears it) and takes it from wherever else it
/// was bound, so one key never works two actions.
void bindKey(engine::KeyValueStore& store, const Action& action, int slot, const std::string& key);
void resetBindings(engine::KeyValueStore& store);
/// Gives the input layer every action's keys (desktop and controller) as key aliases.
void applyBindings(const engine::KeyValueStore* store, engine::Input& input);
/// A key's name for the screen ("Left Ctrl", "Mouse Right", "Wheel Up").
std::string keyCaption(std::string_view key);

}  // namespace controls
