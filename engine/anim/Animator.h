#pragma once
// The animator: runs an animator controller (AnimatorController.h) for its object. Game code
// drives it only through named parameters and named states; what it puts out is, per layer,
// the state and how far through it the layer is, which the renderer turns into a pose.
//
// Time: each update advances every layer by the scaled frame time × speed × the state's own
// speed, so a time scale of 0 (or speed 0) freezes it; then at most one transition per layer is
// taken. A transition switches the current state at once (its name and normalized time are the
// new state's from that update on) and cross-fades the pose from the old state over its
// duration.
//
// Normalized time: time in the state / the state's length. A looping state wraps it to 0..1;
// a state that does not loop lets it grow past 1 once it has ended (it stays on its last
// frame), so "≥ 1" reads as "finished". An exit time on a looping state comes round once per
// loop; on other states it holds from that point on.
//
// A name the controller does not declare (a parameter, or one of another type, or a state) is
// logged once per name and the call does nothing; getters then read false or 0.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine {

/// What one layer shows: the renderer's input.
struct AnimatorLayerPose {
  std::string state;
  /// 0..1 through the state: the cycle of a looping state, held at 1 once another has ended.
  float phase = 0;
  /// The state being faded out during a transition, empty otherwise.
  std::string fromState;
  float fromPhase = 0;
  /// Weight of `state` against `fromState`: rises from 0 to 1 over the transition.
  float blend = 1;
  /// The layer's weight in the controller.
  float weight = 1;
};

class Animator : public Component {
 public:
  float speed = 1;  // multiplies time; below 0 reads as 0
  /// Whether the state's motion should move the object; kept for the game to read.
  bool applyRootMotion = false;

  /// "animator:<name>" in content/animators/; binding resets parameters and layers.
  const AssetRef& controller() const { return controller_; }
  void setController(const AssetRef& controller);
  /// A controller made in code (or read elsewhere) instead of a content file.
  void useController(std::shared_ptr<const AnimatorController> controller);
  /// Null while no controller is bound (none set, or its file was missing or broken).
  const AnimatorController* controllerData() const { return data_.get(); }

  // --- Parameters -----------------------------------------------------------------------------
  void setBool(const std::string& name, bool value);
  void setFloat(const std::string& name, float value);
  void setInteger(const std::string& name, int value);
  /// Stays set until a transition that uses it fires, or resetTrigger.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getBool(const std::string& name) const;
  float getFloat(const std::string& name) const;
  int getInteger(const std::string& name) const;
  bool getTrigger(const std::string& name) const;
  bool hasParameter(const std::string& name) const;

  // --- States ---------------------------------------------------------------------------------
  /// Jumps to a state at once (no fade), normalizedTime in; a looping state wraps it.
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  /// Goes to a state with a cross-fade of the given seconds, from its start.
  void crossFade(const std::string& state, float seconds, int layer = 0);
  /// Empty for a layer the controller does not have (or without a controller).
  std::string currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool isName(const std::string& state, int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  AnimatorLayerPose pose(int layer = 0) const;

  void onUpdate() override;

  static void reflect(TypeBuilder<Animator>& t) {
    t.property("controller", &Animator::controller, &Animator::setController)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .property("state", &Animator::baseState, &Animator::playBase)
        .method("setBool", &Animator::setBool)
        .method("setFloat", &Animator::setFloat)
        .method("setInteger", &Animator::setInteger)
        .method("setTrigger", &Animator::setTrigger)
        .method("resetTrigger", &Animator::resetTrigger)
        .method("getBool", &Animator::getBool)
        .method("getFloat", &Animator::getFloat)
        .method("getInteger", &Animator::getInteger)
        .method("getTrigger", &Animator::getTrigger)
        .method("play", &Animator::play)
        .method("crossFade", &Animator::crossFade)
        .method("currentState", &Animator::currentState)
        .method("normalizedTime", &Animator::normalizedTime)
        .method("isName", &Animator::isName)
        .method("isInTransition", &Animator::isInTransition);
  }

 private:
  struct LayerRun {
    int state = 0;
    float time = 0;  // seconds into the state, already scaled by its speed
    int fromState = -1;
    float fromTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
  };

  // The "state" field of scenes and scenarios: layer 0's current state; writing it plays it.
  std::string baseState() const { return currentState(0); }
  void playBase(const std::string& state) { play(state, 0, 0); }

  void bind(std::shared_ptr<const AnimatorController> controller);
  /// The value of a declared parameter of that type, or null (logged once per name).
  AnimatorValue* value(const std::string& name, AnimatorParameterType type);
  const AnimatorValue* value(const std::string& name, AnimatorParameterType type) const;
  /// The layer and state indices for a call, or false (logged once per name).
  bool target(const std::string& state, int layer, int& stateIndex) const;
  void enter(LayerRun& run, int state, float duration);
  void advance(int layer, float dt);
  bool holds(const AnimatorTransition& t) const;
  float stateLength(int layer, int state) const;
  bool loops(int layer, int state) const;
  void reportOnce(const std::string& name, const std::string& message) const;

  AssetRef controller_;
  std::shared_ptr<const AnimatorController> data_;
  std::vector<AnimatorValue> values_;
  std::vector<LayerRun> layers_;
  /// Names already reported, so a call made every frame logs once.
  mutable std::set<std::string> reported_;
};

}  // namespace engine
