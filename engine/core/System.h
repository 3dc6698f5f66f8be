#pragma once
// An engine layer that takes part in the frame (physics, input, audio, rendering). Layers are
// added to the world by the application; the core knows none of them by name.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  /// Before everything else: gather input, dispatch UI events.
  virtual void frameStart() {}
  /// After the components' onFixedUpdate of one fixed step: step and report contacts.
  virtual void fixedStep(float /*dt*/) {}
  /// After onLateUpdate: animation, audio, anything that follows the settled transforms.
  virtual void lateFrame() {}
  virtual void render() {}
  /// The active scene's objects are about to be destroyed / a new scene has just started.
  virtual void sceneUnloading() {}
  /// A scene's objects are about to be made: what a run's start state is read from.
  virtual void sceneStarting() {}
  virtual void sceneLoaded() {}
};

}  // namespace engine
