#pragma once
// An animator controller: the named parameters, layers, states and transitions one Animator
// runs. Read from content/animators/<name>.json:
//
//   { "parameters": { "AnimState": {"type": "int", "default": 0},
//                     "Attack":    {"type": "trigger"} },
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": { "Idle": {"length": 2, "loop": true},
//                   "Fire": {"length": 0.3, "loop": false, "speed": 1} },
//       "transitions": [
//         { "from": ["Idle", "Walk"], "to": "Fire", "duration": 0.1,
//           "conditions": [ {"parameter": "Attack"} ] },
//         { "from": "Fire", "to": "Idle", "exitTime": 1 },
//         { "fromAny": true, "to": "Death", "conditions": [ {"parameter": "IsDead", "equals": true} ] } ] } ] }
//
// Parameter types: "bool", "float", "int", "trigger" (defaults false, 0, 0, unset). Conditions:
// a trigger is named alone (it holds while set); a bool takes "equals"; an int "equals",
// "notEquals", "greater" or "less"; a float "greater" or "less". A transition needs a condition
// or an exit time (normalized, 1 = the end of the state); "duration" is the cross-fade in
// seconds; "canTransitionToSelf" lets a from-any transition restart the state it is in.
// Transitions from any state are checked before those of the current state, each list in file
// order; the first that holds is taken.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

/// A parameter's value; the member its type names is the one in use (triggers use flag).
struct AnimatorValue {
  bool flag = false;
  int integer = 0;
  float number = 0;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorValue defaultValue;
};

enum class AnimatorConditionMode { TriggerSet, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
  AnimatorValue threshold;
};

struct AnimatorTransition {
  int to = 0;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0;
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = true;
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> fromAny;
  /// Per state, the transitions leaving it.
  std::vector<std::vector<AnimatorTransition>> fromState;

  /// -1 when the layer has no state of that name.
  int stateIndex(std::string_view name) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  /// -1 when the controller declares no parameter of that name.
  int parameterIndex(std::string_view name) const;
};

/// Builds a controller from its JSON; on failure error reads "label: /json/pointer: message".
bool parseAnimatorController(const Json& doc, const std::string& label, AnimatorController& out,
                             std::string& error);
/// Reads and parses a file; label names it in messages.
bool loadAnimatorController(const std::filesystem::path& file, const std::string& label,
                            AnimatorController& out, std::string& error);

}  // namespace engine
