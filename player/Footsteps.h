#pragma once
// The player's footsteps and landings by the surface under the feet. Steps play while the walker
// moves on the ground, faster when running and slower crouched; landings take the clip of the
// surface tag ("Dirt", "Wood", "Metal", "Stone", "Water"; anything else sounds like dirt).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

class FPSRigidBodyWalker;

class Footsteps : public engine::Component {
 public:
  std::vector<engine::AssetRef> dirtSteps, woodSteps, metalSteps, stoneSteps, waterSteps;
  engine::AssetRef dirtLand, woodLand, metalLand, stoneLand, waterLand;
  float footstepVol = 0.6f;
  float walkStepInterval = 0.5f, sprintStepInterval = 0.32f, crouchStepInterval = 0.7f;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;

  void onUpdate() override;

  /// The landing clip for a surface tag.
  const engine::AssetRef& landClip(const std::string& tag) const;
  /// The step clips for a surface tag (dirt's when the surface has none).
  const std::vector<engine::AssetRef>& stepClips(const std::string& tag) const;

  static void reflect(engine::TypeBuilder<Footsteps>& t);

 private:
  float sinceStep_ = 0;
  int lastPick_ = -1;
};
