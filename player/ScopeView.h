#pragma once
// Looking through a rifle's scope. Sights narrower than scopeFov (the sniper's and the marksman's)
// are seen through a scope rather than over the gun: while the player is zoomed with one, the
// scope picture (black round the lens, the reticle, a slight sway) covers the view, the gun in
// hand is not drawn, even through its recoil, and of the HUD only the controls named in
// keepShown stay on screen (fire, aim, the stick); the rest fade out and let touches through.
// The player hides the crosshair meanwhile.
//
// On an always-active HUD object; its child "Overlay" is the scope picture.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/HeldWeapon.h"
#include "player/WeaponBehavior.h"

class FPSPlayer;
namespace engine {
class MeshRenderer;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

/// Zoomed sights this narrow (field of view, degrees) or narrower are a scope.
inline constexpr float kScopeFov = 30;
/// Whether the weapon's zoom looks through a scope.
inline bool seenThroughScope(const HeldWeapon& weapon) { return weapon.armed() && weapon.zoomFOV() <= kScopeFov; }

class ScopeView : public engine::Component {
 public:
  /// The player whose zoom it follows (the scene's player when not set).
  engine::Ref<FPSPlayer> player;
  /// The HUD objects, siblings of this one, that stay while looking through the scope.
  std::vector<std::string> keepShown;
  /// Further HUD objects elsewhere that step aside too (the hint button).
  std::vector<engine::Ref<engine::GameObject>> alsoHidden;
  /// How far the picture sways, canvas units: holding still and walking.
  float swayRest = 2.5f, swayMoving = 9;

  /// The scope picture is up.
  bool scoped = false;

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<ScopeView>& t);

 private:
  void hideGun(WeaponBehavior* weapon);
  void showGun();
  void showHud(bool shown);
  void sway(float dt);

  engine::Ref<engine::GameObject> overlay_;
  std::vector<engine::Ref<engine::MeshRenderer>> hiddenGun_;
  std::vector<engine::Ref<engine::ui::CanvasGroup>> hudGroups_;
  engine::Ref<WeaponBehavior> gunHidden_;
  float swayAmount_ = 0, swayPhase_ = 0;
};
