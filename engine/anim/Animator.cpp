/*
 * Runs the state machine of one controller. On each update every layer moves its clock on,
 * finishes any cross-fade that is due and takes at most one transition. The controller data is
 * const and may be shared, while parameter values and layer progress belong to the component and
 * are rebuilt by bind. Code sets parameters by name between updates, transition conditions read
 * them by index, and pose reports what each layer shows. Layers share the parameters and run in
 * order, so a trigger used by one layer is already down for the next.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const char* typeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Uses floor and not truncation, so 2.25 gives 0.25 and -0.25 gives 0.75.
float fraction(float x) { return x - std::floor(x); }

}  // namespace

// The first argument is only a key: one key gives one warning until bind clears the set. A
// parameter that is asked for with a second wrong type therefore stays quiet.
void Animator::reportOnce(const std::string& name, const std::string& message) const {
  if (!reported_.insert(name).second) return;
  std::string who = "Animator on \"" + gameObject().name() + "\"";
  if (data_) who += " (" + (data_->name.empty() ? std::string("controller made in code") : data_->name) + ")";
  logWarning(who + ": " + message);
}

// --- Controller ---------------------------------------------------------------------------------

void Animator::setController(const AssetRef& controller) {
  // The reference is kept even when loading fails below, so the component still remembers what it
  // was asked to use while it has no data.
  controller_ = controller;
  if (controller.empty()) return bind(nullptr);
  if (controller.kind != "animator") {
    logError("Animator on \"" + gameObject().name() + "\": \"" + controller.text() +
             "\" is not an animator controller");
    return bind(nullptr);
  }
  AnimationLibrary* library = AnimationLibrary::of(world());
  bind(library ? library->controller(controller.name) : nullptr);
}

// The asset reference is cleared because this controller was handed over directly and has no name
// to load it by.
void Animator::useController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = {};
  bind(std::move(controller));
}

// Binding starts everything afresh, even for the controller already in use: parameters return to
// their defaults, layers to their default states, and warnings may appear again.
void Animator::bind(std::shared_ptr<const AnimatorController> controller) {
  data_ = std::move(controller);
  values_.clear();
  layers_.clear();
  reported_.clear();
  if (!data_) return;
  // Pushed in declaration order, so one index serves both the parameter list and values_.
  // Conditions rely on that match.
  for (const AnimatorParameter& p : data_->parameters) values_.push_back(p.defaultValue);
  for (const AnimatorLayer& l : data_->layers) {
    LayerRun run;
    run.state = l.defaultState;
    layers_.push_back(run);
  }
}

// --- Parameters ---------------------------------------------------------------------------------

const AnimatorValue* Animator::value(const std::string& name, AnimatorParameterType type) const {
  // A missing controller, an unknown name and a wrong type all end as one warning and null, which
  // setters ignore and getters turn into false or 0.
  if (!data_) {
    reportOnce(name, "no controller, parameter \"" + name + "\" ignored");
    return nullptr;
  }
  const int i = data_->parameterIndex(name);
  if (i < 0) {
    reportOnce(name, "the controller declares no parameter \"" + name + "\"; ignored");
    return nullptr;
  }
  const AnimatorParameterType actual = data_->parameters[static_cast<std::size_t>(i)].type;
  // The type must match exactly. Setting an int parameter through setFloat is ignored, not
  // converted.
  if (actual != type) {
    reportOnce(name, std::string("parameter \"") + name + "\" is a " + typeName(actual) + ", not a " +
                         typeName(type) + "; ignored");
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(i)];
}

// Reuses the const lookup. Casting the const away is allowed because this object is not const here
// and values_ is its own data.
AnimatorValue* Animator::value(const std::string& name, AnimatorParameterType type) {
  return const_cast<AnimatorValue*>(static_cast<const Animator*>(this)->value(name, type));
}

bool Animator::hasParameter(const std::string& name) const { return data_ && data_->parameterIndex(name) >= 0; }

void Animator::setBool(const std::string& name, bool v) {
  if (auto* p = value(name, AnimatorParameterType::Bool)) p->flag = v;
}

void Animator::setFloat(const std::string& name, float v) {
  // A NaN would make both Greater and Less fail, so the old value is kept. The key has its own
  // prefix, which leaves the other warnings about this name free to appear.
  if (!std::isfinite(v)) {
    reportOnce("non-finite " + name, "a non-finite value for \"" + name + "\" refused");
    return;
  }
  if (auto* p = value(name, AnimatorParameterType::Float)) p->number = v;
}

void Animator::setInteger(const std::string& name, int v) {
  if (auto* p = value(name, AnimatorParameterType::Int)) p->integer = v;
}

// A trigger is a flag, not a counter: setting it twice before an update still allows one use. It
// stays up until a transition takes it or resetTrigger lowers it.
void Animator::setTrigger(const std::string& name) {
  if (auto* p = value(name, AnimatorParameterType::Trigger)) p->flag = true;
}

void Animator::resetTrigger(const std::string& name) {
  if (auto* p = value(name, AnimatorParameterType::Trigger)) p->flag = false;
}

bool Animator::getBool(const std::string& name) const {
  const auto* p = value(name, AnimatorParameterType::Bool);
  return p && p->flag;
}

float Animator::getFloat(const std::string& name) const {
  const auto* p = value(name, AnimatorParameterType::Float);
  return p ? p->number : 0.0f;
}

int Animator::getInteger(const std::string& name) const {
  const auto* p = value(name, AnimatorParameterType::Int);
  return p ? p->integer : 0;
}

bool Animator::getTrigger(const std::string& name) const {
  const auto* p = value(name, AnimatorParameterType::Trigger);
  return p && p->flag;
}

// --- States -------------------------------------------------------------------------------------

float Animator::stateLength(int layer, int state) const {
  // No range check here: callers pass indices already checked. normalizedTime and pose divide by
  // this length, so they rely on it being above zero.
  return data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length;
}

bool Animator::loops(int layer, int state) const {
  return data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].loop;
}

// The index is meaningful only when this returns true; an unknown state leaves -1 in it.
bool Animator::target(const std::string& state, int layer, int& stateIndex) const {
  if (!data_ || layer < 0 || layer >= layerCount()) {
    const std::string name = "layer " + std::to_string(layer);
    reportOnce(name, "no " + name + "; state \"" + state + "\" not played");
    return false;
  }
  stateIndex = data_->layers[static_cast<std::size_t>(layer)].stateIndex(state);
  if (stateIndex < 0) {
    reportOnce("state " + state, "layer " + std::to_string(layer) + " has no state \"" + state + "\"; not played");
    return false;
  }
  return true;
}

// A hard cut: the fresh LayerRun drops any fade in progress. On a looping state of 2 s, a start of
// 2.25 becomes 0.25 and the clock begins at 0.5 s. A negative or non-finite start counts as 0.
void Animator::play(const std::string& state, int layer, float normalizedTime) {
  int s = 0;
  if (!target(state, layer, s)) return;
  float t = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0f;
  if (loops(layer, s)) t = fraction(t);
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  run = LayerRun{};
  run.state = s;
  run.time = t * stateLength(layer, s);
}

void Animator::crossFade(const std::string& state, float seconds, int layer) {
  int s = 0;
  if (!target(state, layer, s)) return;
  enter(layers_[static_cast<std::size_t>(layer)], s, std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
}

// The old state and clock are saved before they are overwritten. A fade that begins during another
// starts from the state being entered, and the older source is dropped. A fromState of -1 means
// that no fade is running.
void Animator::enter(LayerRun& run, int state, float duration) {
  if (duration > 0) {
    run.fromState = run.state;
    run.fromTime = run.time;
    run.fadeElapsed = 0;
    run.fadeDuration = duration;
  } else {
    run.fromState = -1;
  }
  run.state = state;
  run.time = 0;
}

// During a fade this is already the state being entered, since enter switches at the start of the
// fade.
std::string Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)].name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // A state that does not loop can pass 1: 3 s into a 2 s state gives 1.5. pose holds the same
  // case at 1.
  const float t = run.time / stateLength(layer, run.state);
  return loops(layer, run.state) ? fraction(t) : t;
}

bool Animator::isName(const std::string& state, int layer) const {
  return layer >= 0 && layer < layerCount() && currentState(layer) == state;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].fromState >= 0;
}

AnimatorLayerPose Animator::pose(int layer) const {
  AnimatorLayerPose p;
  if (layer < 0 || layer >= layerCount()) return p;
  const AnimatorLayer& def = data_->layers[static_cast<std::size_t>(layer)];
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  auto phase = [&](int state, float time) {
    const float t = time / stateLength(layer, state);
    return loops(layer, state) ? fraction(t) : std::min(t, 1.0f);
  };
  p.state = def.states[static_cast<std::size_t>(run.state)].name;
  p.phase = phase(run.state, run.time);
  if (run.fromState >= 0) {
    p.fromState = def.states[static_cast<std::size_t>(run.fromState)].name;
    p.fromPhase = phase(run.fromState, run.fromTime);
    // The division is sound because enter sets fromState only together with a duration above zero.
    // A fade of 0.4 s gives 0.25 after 0.1 s.
    p.blend = std::min(run.fadeElapsed / run.fadeDuration, 1.0f);
  }
  p.weight = def.weight;
  return p;
}

// --- Update -------------------------------------------------------------------------------------

bool Animator::holds(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list holds at once. Triggers are only read here, so a
  // transition that fails on another condition leaves them up.
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorValue& v = values_[static_cast<std::size_t>(c.parameter)];
    const AnimatorValue& limit = c.threshold;
    const AnimatorParameterType type = data_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const bool isFloat = type == AnimatorParameterType::Float;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::TriggerSet: ok = v.flag; break;
      case AnimatorConditionMode::Equals:
        ok = type == AnimatorParameterType::Bool ? v.flag == limit.flag : v.integer == limit.integer;
        break;
      case AnimatorConditionMode::NotEquals: ok = v.integer != limit.integer; break;
      case AnimatorConditionMode::Greater: ok = isFloat ? v.number > limit.number : v.integer > limit.integer; break;
      case AnimatorConditionMode::Less: ok = isFloat ? v.number < limit.number : v.integer < limit.integer; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clocks move first, so exit times are judged on the time after this step. Transitions are looked
// for during a fade as well.
void Animator::advance(int layer, float dt) {
  const AnimatorLayer& def = data_->layers[static_cast<std::size_t>(layer)];
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& current = def.states[static_cast<std::size_t>(run.state)];
  const float before = run.time / current.length;
  run.time += dt * current.speed;
  const float now = run.time / current.length;
  if (run.fromState >= 0) {
    // The outgoing state keeps playing at its own speed until the fade is over.
    run.fromTime += dt * def.states[static_cast<std::size_t>(run.fromState)].speed;
    run.fadeElapsed += dt;
    if (run.fadeElapsed >= run.fadeDuration) run.fromState = -1;
  }

  auto exitReached = [&](float exit) {
    if (!current.loop) return now >= exit;
    // A loop passes its exit point once a cycle. With exit 0.75, going from 0.7 to 0.8 changes the
    // floor from -1 to 0 and counts; 0.8 to 0.9 does not, and 1.7 to 1.8 does again. The first
    // test matters for exits above 1: with 1.5, the step from 0.4 to 0.6 must not count.
    return now >= exit && std::floor(before - exit) < std::floor(now - exit);
  };
  auto ready = [&](const AnimatorTransition& t) { return (!t.exitTime || exitReached(*t.exitTime)) && holds(t); };

  const AnimatorTransition* taken = nullptr;
  // Transitions from any state come before those of the current state, and in each list the first
  // ready one wins, so their order is their priority. Re-entering the current state needs
  // canTransitionToSelf.
  for (const AnimatorTransition& t : def.fromAny)
    if ((t.to != run.state || t.canTransitionToSelf) && ready(t)) {
      taken = &t;
      break;
    }
  if (!taken)
    for (const AnimatorTransition& t : def.fromState[static_cast<std::size_t>(run.state)])
      if (ready(t)) {
        taken = &t;
        break;
      }
  if (!taken) return;
  // Only the triggers named by the transition taken are lowered, and only now that it is certain
  // to happen.
  for (const AnimatorCondition& c : taken->conditions)
    if (data_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)].flag = false;
  enter(run, taken->to, taken->duration);
}

void Animator::onUpdate() {
  if (!data_) return;
  // A negative, zero or non-finite speed freezes the animator; it never plays backwards.
  const float rate = std::isfinite(speed) && speed > 0 ? speed : 0.0f;
  const float dt = world().time().deltaTime() * rate;
  // A frozen animator takes no transitions either: a trigger set during a pause waits for time.
  if (dt <= 0) return;
  for (int layer = 0; layer < layerCount(); ++layer) advance(layer, dt);
}

}  // namespace engine
