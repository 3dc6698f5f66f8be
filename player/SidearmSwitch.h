#pragma once
// The built-in player's secondary gun: once the main gun in hand has no round left in it or in
// the pocket, the HUD's secondary-gun button is tapped, as a player does whose rifle has run dry;
// and a gun that fires once per press has its fire button pressed anew for each shot.
namespace engine {
class World;
}  // namespace engine

class ScreenTap;
class WeaponBehavior;

class SidearmSwitch {
 public:
  /// Taps the secondary-gun button when the dry main gun is in hand and the secondary still has
  /// rounds; true when it tapped this frame.
  bool update(engine::World& world, ScreenTap& tap, float dt);
  /// The gun in hand; the selected main gun while none has been drawn.
  static const WeaponBehavior* inHand();
  /// The fire button this frame for a thumb that wants to keep firing, given whether it was held
  /// on the last one: held on, or let up between shots for a gun that fires once per press.
  static bool keepFiring(bool heldLastFrame);

 private:
  float wait_ = 0;
};
