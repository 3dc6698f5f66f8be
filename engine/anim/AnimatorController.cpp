/*
 * Turns a controller's JSON into an AnimatorController whose conditions and transitions refer to
 * parameters and states by index instead of by name. Parsing goes from document to layer to
 * transition to condition, and names are resolved the moment they are met, so parameters must be
 * read before layers and a layer's states before its transitions. One JsonReader is shared by the
 * steps and keeps the first error, at which the parse stops. The result is built in a local object
 * and moved out only on success, so a broken document leaves the caller's controller untouched.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ContentJson.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/JsonParse.h"

namespace engine {

using anim_detail::JsonReader;
using anim_detail::pointer;

// The position found here is what defaultState, AnimatorTransition::to and the outer index of
// fromState hold, so reordering states after parsing would redirect transitions.
int AnimatorLayer::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Both members are references, so the reader and the controller must outlive the parser. A failed
// step can leave `out` partly filled; it is then only fit to be thrown away.
struct ControllerParser {
  JsonReader& r;
  AnimatorController& out;

  bool parameters(const Json& all, const std::string& at) {
    if (!r.isObject(all, at)) return false;
    for (auto it = all.begin(); it != all.end(); ++it) {
      const std::string here = pointer(at, it.key());
      const Json& def = it.value();
      if (!r.onlyKeys(def, here, {"type", "default"})) return false;
      AnimatorParameter p;
      p.name = it.key();
      std::string type;
      // A missing "type" passes this read with the string still empty, matches no branch below and
      // is reported there.
      if (!r.text(def, here, "type", type)) return false;
      if (type == "bool") p.type = AnimatorParameterType::Bool;
      else if (type == "float") p.type = AnimatorParameterType::Float;
      else if (type == "int") p.type = AnimatorParameterType::Int;
      else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
      else return r.fail(pointer(here, "type"), "expected \"bool\", \"float\", \"int\" or \"trigger\"");
      // The results of these reads are dropped on purpose: the error check after the switch
      // catches a bad default before the parameter is added. Only the member that fits the type is
      // written.
      switch (p.type) {
        case AnimatorParameterType::Bool: r.boolean(def, here, "default", p.defaultValue.flag); break;
        case AnimatorParameterType::Float: r.number(def, here, "default", p.defaultValue.number); break;
        case AnimatorParameterType::Int: r.integer(def, here, "default", p.defaultValue.integer); break;
        case AnimatorParameterType::Trigger:
          if (def.contains("default")) return r.fail(pointer(here, "default"), "a trigger starts unset");
          break;
      }
      if (!r.error().empty()) return false;
      out.parameters.push_back(std::move(p));
    }
    return true;
  }

  bool states(AnimatorLayer& layer, const Json& all, const std::string& at) {
    if (!r.isObject(all, at)) return false;
    // defaultState stays 0 unless the file names another state, so index 0 has to exist in each
    // layer.
    if (all.empty()) return r.fail(at, "a layer needs at least one state");
    for (auto it = all.begin(); it != all.end(); ++it) {
      const std::string here = pointer(at, it.key());
      AnimatorState s;
      s.name = it.key();
      if (!r.onlyKeys(it.value(), here, {"length", "loop", "speed"}) ||
          !r.number(it.value(), here, "length", s.length) || !r.boolean(it.value(), here, "loop", s.loop) ||
          !r.number(it.value(), here, "speed", s.speed))
        return false;
      // Normalized time divides by the length, so 0 is refused; a speed of 0 is allowed and simply
      // holds the state still.
      if (s.length <= 0) return r.fail(pointer(here, "length"), "a state lasts more than 0 seconds");
      if (s.speed < 0) return r.fail(pointer(here, "speed"), "a state's speed is 0 or more");
      layer.states.push_back(std::move(s));
    }
    return true;
  }

  // Resolves a state name to its index. For an unknown name `index` is overwritten with -1, so it
  // may be used only after a true result.
  bool state(const AnimatorLayer& layer, const Json& name, const std::string& at, int& index) {
    if (!name.is_string()) return r.fail(at, "expected a state name, got " + jsonTypeName(name));
    index = layer.stateIndex(name.get<std::string>());
    if (index < 0) return r.fail(at, "the layer has no state \"" + name.get<std::string>() + "\"");
    return true;
  }

  // The parameter is looked up first because its type decides which comparisons and what kind of
  // threshold are accepted. With an int "AnimState" declared as the first parameter, {"parameter":
  // "AnimState", "greater": 2} becomes parameter 0, mode Greater, threshold.integer 2.
  bool condition(const Json& j, const std::string& at, AnimatorCondition& c) {
    if (!r.onlyKeys(j, at, {"parameter", "equals", "notEquals", "greater", "less"})) return false;
    std::string name;
    if (!r.text(j, at, "parameter", name)) return false;
    if (name.empty()) return r.fail(at, "a condition names a \"parameter\"");
    c.parameter = out.parameterIndex(name);
    if (c.parameter < 0) return r.fail(pointer(at, "parameter"), "no parameter \"" + name + "\" is declared");
    const AnimatorParameterType type = out.parameters[static_cast<std::size_t>(c.parameter)].type;

    struct Op {
      const char* key;
      AnimatorConditionMode mode;
    };
    static constexpr Op kOps[] = {{"equals", AnimatorConditionMode::Equals},
                                  {"notEquals", AnimatorConditionMode::NotEquals},
                                  {"greater", AnimatorConditionMode::Greater},
                                  {"less", AnimatorConditionMode::Less}};
    const Op* found = nullptr;
    // The loop goes on after a match so that a second comparison is noticed: "greater" together
    // with "less" is refused rather than one of them being dropped.
    for (const Op& op : kOps) {
      if (!j.contains(op.key)) continue;
      if (found) return r.fail(at, "a condition has one comparison");
      found = &op;
    }
    // Triggers are settled before the check for a missing comparison, which would otherwise refuse
    // each of them.
    if (type == AnimatorParameterType::Trigger) {
      if (found)
        return r.fail(pointer(at, found->key), "a trigger condition holds while it is set; it compares nothing");
      c.mode = AnimatorConditionMode::TriggerSet;
      return true;
    }
    if (!found) return r.fail(at, "\"" + name + "\" needs a comparison");
    c.mode = found->mode;
    const std::string here = pointer(at, found->key);
    const Json& v = j[found->key];
    // An int needs no check of the mode, since all four comparisons apply to it. Triggers have
    // already returned above.
    switch (type) {
      case AnimatorParameterType::Bool:
        if (c.mode != AnimatorConditionMode::Equals) return r.fail(here, "a bool takes \"equals\"");
        return r.boolean(v, here, c.threshold.flag);
      case AnimatorParameterType::Float:
        if (c.mode != AnimatorConditionMode::Greater && c.mode != AnimatorConditionMode::Less)
          return r.fail(here, "a float takes \"greater\" or \"less\"");
        return r.number(v, here, c.threshold.number);
      case AnimatorParameterType::Int: return r.integer(v, here, c.threshold.integer);
      case AnimatorParameterType::Trigger: break;
    }
    return true;
  }

  // Files one JSON transition under the layer's fromAny list or under each of its source states.
  // The layer's states must be complete and fromState already sized to match them.
  bool transition(AnimatorLayer& layer, const Json& j, const std::string& at) {
    if (!r.onlyKeys(j, at, {"from", "fromAny", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}))
      return false;
    AnimatorTransition t;
    bool fromAny = false;
    if (!r.boolean(j, at, "fromAny", fromAny) || !r.number(j, at, "duration", t.duration) ||
        !r.boolean(j, at, "canTransitionToSelf", t.canTransitionToSelf))
      return false;
    if (t.duration < 0) return r.fail(pointer(at, "duration"), "a duration is 0 or more");
    if (!j.contains("to")) return r.fail(at, "a transition names the state it goes \"to\"");
    if (!state(layer, j["to"], pointer(at, "to"), t.to)) return false;
    // An absent exit time and an exit time of 0 differ: absent leaves the optional empty, while 0
    // sets it and satisfies the check below that asks for a condition or an exit time.
    if (j.contains("exitTime")) {
      float e = 0;
      if (!r.number(j["exitTime"], pointer(at, "exitTime"), e)) return false;
      if (e < 0) return r.fail(pointer(at, "exitTime"), "an exit time is 0 or more");
      t.exitTime = e;
    }
    if (j.contains("conditions")) {
      const Json& list = j["conditions"];
      const std::string here = pointer(at, "conditions");
      if (!list.is_array()) return r.fail(here, "expected a list of conditions");
      for (std::size_t i = 0; i < list.size(); ++i) {
        AnimatorCondition c;
        if (!condition(list[i], pointer(here, i), c)) return false;
        t.conditions.push_back(c);
      }
    }
    // Without either it would fire on every update and the layer would never settle.
    if (t.conditions.empty() && !t.exitTime) return r.fail(at, "a transition needs a condition or an exit time");

    // The two sides are equal exactly in the refused cases: "from" given along with "fromAny":
    // true, or neither of them. An explicit "fromAny": false without "from" is refused too.
    if (j.contains("from") == fromAny) return r.fail(at, "a transition has either \"from\" or \"fromAny\": true");
    if (fromAny) {
      layer.fromAny.push_back(std::move(t));
      return true;
    }
    const Json& from = j["from"];
    const std::string here = pointer(at, "from");
    std::vector<int> sources;
    if (from.is_array()) {
      if (from.empty()) return r.fail(here, "expected at least one state");
      for (std::size_t i = 0; i < from.size(); ++i) {
        int s = 0;
        if (!state(layer, from[i], pointer(here, i), s)) return false;
        sources.push_back(s);
      }
    } else {
      int s = 0;
      if (!state(layer, from, here, s)) return false;
      sources.push_back(s);
    }
    // Each source state gets its own copy, so `t` must not be moved here. With Idle at 0 and Walk
    // at 1, "from": ["Idle", "Walk"] appends to lists 0 and 1. Appending keeps file order, which
    // decides which transition is tried first.
    for (int s : sources) layer.fromState[static_cast<std::size_t>(s)].push_back(t);
    return true;
  }

  bool layer(const Json& j, const std::string& at, std::size_t index) {
    if (!r.onlyKeys(j, at, {"name", "weight", "defaultState", "states", "transitions"})) return false;
    AnimatorLayer l;
    // Set before the read, which leaves it alone when "name" is absent: the first layer becomes
    // "Base", the third "Layer 2".
    l.name = index == 0 ? "Base" : "Layer " + std::to_string(index);
    if (!r.text(j, at, "name", l.name) || !r.number(j, at, "weight", l.weight)) return false;
    if (l.weight < 0 || l.weight > 1) return r.fail(pointer(at, "weight"), "a weight is within 0..1");
    if (!j.contains("states")) return r.fail(at, "a layer needs \"states\"");
    if (!states(l, j["states"], pointer(at, "states"))) return false;
    // One list per state, including states that nothing leaves: transition() indexes this vector
    // without growing it.
    l.fromState.resize(l.states.size());
    if (j.contains("defaultState") && !state(l, j["defaultState"], pointer(at, "defaultState"), l.defaultState))
      return false;
    if (j.contains("transitions")) {
      const Json& list = j["transitions"];
      const std::string here = pointer(at, "transitions");
      if (!list.is_array()) return r.fail(here, "expected a list of transitions");
      for (std::size_t i = 0; i < list.size(); ++i)
        if (!transition(l, list[i], pointer(here, i))) return false;
    }
    out.layers.push_back(std::move(l));
    return true;
  }

  // "parameters" may be left out, but then a condition has nothing to name and fails. Layers are
  // appended in file order, so a layer's index at run time is its position in the list.
  bool document(const Json& doc) {
    if (!r.onlyKeys(doc, "", {"parameters", "layers"})) return false;
    if (doc.contains("parameters") && !parameters(doc["parameters"], "/parameters")) return false;
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
      return r.fail("/layers", "expected a list of at least one layer");
    const Json& layers = doc["layers"];
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (!layer(layers[i], pointer("/layers", i), i)) return false;
    return true;
  }
};

}  // namespace

// `error` is written only on failure. The document has no key for the controller's own name, so
// `out.name` is empty after a successful parse.
bool parseAnimatorController(const Json& doc, const std::string& label, AnimatorController& out,
                             std::string& error) {
  JsonReader reader(label);
  AnimatorController built;
  ControllerParser parser{reader, built};
  if (!parser.document(doc)) {
    error = reader.error();
    return false;
  }
  out = std::move(built);
  return true;
}

bool loadAnimatorController(const std::filesystem::path& file, const std::string& label,
                            AnimatorController& out, std::string& error) {
  Json doc;
  if (!readJsonFile(file, label, doc, error)) return false;
  if (!parseAnimatorController(doc, label, out, error)) return false;
  // Has to follow the parse, which replaces `out` as a whole and would wipe the name. A file
  // Hero.json gives "Hero".
  out.name = file.stem().string();
  return true;
}

}  // namespace engine
