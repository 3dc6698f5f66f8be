/*
 * Makes the animation components and the wrap enumeration known to the world's registry, then
 * gives the world its own AnimationLibrary, built on that world's asset catalog, for animators to
 * load from.
 */
#include "engine/anim/AnimLayer.h"

#include <memory>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MotionPlayer.h"
#include "engine/core/World.h"

namespace engine {

void installAnim(World& world) {
  Registry& r = world.registry();
  r.enumeration<MotionWrap>("MotionWrap",
                            {{"Once", MotionWrap::Once}, {"Loop", MotionWrap::Loop}, {"Clamp", MotionWrap::Clamp}});
  r.add<Animator>("Animator");
  r.add<MotionPlayer>("MotionPlayer");
  world.addSystem(std::make_unique<AnimationLibrary>(world.assets()));
}

}  // namespace engine
