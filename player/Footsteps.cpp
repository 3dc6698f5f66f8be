/*
 * Times footsteps with a counter that grows only while the walker is grounded, moving, and neither
 * swimming nor climbing. Once the interval for the current gait has passed, it plays a clip for
 * the surface at the bottom of the capsule. The walker's state is only read here.
 */
#include "player/Footsteps.h"

#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "player/FPSRigidBodyWalker.h"

const engine::AssetRef& Footsteps::landClip(const std::string& tag) const {
  if (tag == "Wood") return woodLand;
  if (tag == "Metal") return metalLand;
  if (tag == "Stone") return stoneLand;
  if (tag == "Water") return waterLand;
  return dirtLand;
}

const std::vector<engine::AssetRef>& Footsteps::stepClips(const std::string& tag) const {
  const std::vector<engine::AssetRef>* clips = &dirtSteps;
  if (tag == "Wood") clips = &woodSteps;
  else if (tag == "Metal") clips = &metalSteps;
  else if (tag == "Stone") clips = &stoneSteps;
  else if (tag == "Water") clips = &waterSteps;
  // Dirt's own list may be empty too, so onUpdate still checks before it picks.
  return clips->empty() ? dirtSteps : *clips;
}

void Footsteps::onUpdate() {
  if (!FPSWalkerComponent) FPSWalkerComponent = gameObject().getComponent<FPSRigidBodyWalker>();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker || !walker->grounded || !walker->moving || walker->swimming || walker->climbing) {
    // Stopping drops the time gathered so far, so the first step after a pause comes a full
    // interval later.
    sinceStep_ = 0;
    return;
  }
  sinceStep_ += world().time().deltaTime();
  // Running is tested first and wins over crouching.
  const float interval = walker->canRun ? sprintStepInterval : walker->crouched ? crouchStepInterval : walkStepInterval;
  if (sinceStep_ < interval) return;
  // Set to zero instead of subtracting the interval, so a long frame yields one step and no burst
  // of late ones.
  sinceStep_ = 0;
  // Water around the walker overrides the tag of the ground below it.
  const auto& clips = stepClips(walker->inWater ? std::string("Water") : walker->groundTag);
  if (clips.empty()) return;
  // Never the same clip twice in a row when there is a choice.
  int pick = world().random().range(0, static_cast<int>(clips.size()));
  // With 4 clips and 3 picked twice running, (3 + 1) % 4 gives clip 0.
  if (clips.size() > 1 && pick == lastPick_) pick = (pick + 1) % static_cast<int>(clips.size());
  lastPick_ = pick;
  if (auto* audio = world().service<engine::AudioLayer>()) {
    const glm::vec3 c = walker->centre();
    audio->playClipAtPoint(clips[static_cast<std::size_t>(pick)], {c.x, c.y - walker->capsuleHeight() * 0.5f, c.z},
                           footstepVol);
  }
}

void Footsteps::reflect(engine::TypeBuilder<Footsteps>& t) {
  t.field("dirtSteps", &Footsteps::dirtSteps)
      .field("woodSteps", &Footsteps::woodSteps)
      .field("metalSteps", &Footsteps::metalSteps)
      .field("stoneSteps", &Footsteps::stoneSteps)
      .field("waterSteps", &Footsteps::waterSteps)
      .field("dirtLand", &Footsteps::dirtLand)
      .field("woodLand", &Footsteps::woodLand)
      .field("metalLand", &Footsteps::metalLand)
      .field("stoneLand", &Footsteps::stoneLand)
      .field("waterLand", &Footsteps::waterLand)
      .field("footstepVol", &Footsteps::footstepVol)
      .field("walkStepInterval", &Footsteps::walkStepInterval)
      .field("sprintStepInterval", &Footsteps::sprintStepInterval)
      .field("crouchStepInterval", &Footsteps::crouchStepInterval)
      .field("FPSWalkerComponent", &Footsteps::FPSWalkerComponent);
}
