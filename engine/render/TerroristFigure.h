#pragma once
// An insurgent drawn from primitives on the soldier's skeleton, in his own clothes: a long
// tunic, a headscarf with a face wrap, a chest rig and an AK with its curved magazine. It is
// posed by the Animator on the same object from the parameters the insurgent's controller sets
// ("IsShoot", "VerAimAngle", "HorAimAngle", "Vertical", "StandingPose", "isCrouch", "isFlash",
// "isCoverLeft", "isCoverRight") and from its layers' states (locomotion, lean, hit, reload),
// or by its ragdoll once it falls. While alive it keeps its bone bodies on the pose.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/FigureBodies.h"
#include "engine/render/SoldierModel.h"
#include "engine/render/SoldierPose.h"
#include "engine/render/TerroristModel.h"
#include "engine/reflect/Registry.h"

namespace engine {

class Animator;

class TerroristFigure : public Component {
 public:
  TerroristSkin skin = TerroristSkin::Black;
  /// Carries a rocket launcher instead of the AK (the rocket team).
  bool launcher = false;
  /// The bone bodies in bone order (see FigureBodies.h).
  BoneBodies ragdollBones;
  /// Kept at the rifle's barrel end, where the shots leave.
  Ref<GameObject> muzzle;
  /// Drawn from the bodies instead of the animated pose.
  bool ragdoll = false;

  void onLateUpdate() override;
  /// The body flashes briefly; a hit ("HitTrg") does it too.
  void Flash() { flash_ = 0.15f; }
  float flash() const { return flash_; }
  /// What the animator shows now (the idle pose without one).
  SoldierPose pose() const;
  /// The bones to draw, in world space; rifleShown false once a ragdoll lost its rifle.
  SoldierBones worldBones(bool& rifleShown) const;
  SoldierAppearance appearance() const;
  static void reflect(TypeBuilder<TerroristFigure>& t);

 private:
  GroundMotion motion_;
  float flash_ = 0;
  bool wasHit_ = false;
};

/// The pose an insurgent's animator asks for. Pure: tested without a scene.
SoldierPose terroristPose(const Animator& animator, float measuredSpeed, float measuredStride);

}  // namespace engine
