#pragma once
// The animation layer joins a world: its component types and its content library.
namespace engine {

class World;

/// Registers Animator, MotionPlayer and the MotionWrap enumeration, and adds the
/// AnimationLibrary system. Once per world.
void installAnim(World& world);

}  // namespace engine
