/*
 * Checks a JSON scenario as a whole, then plays it against the world and prints what it finds as
 * JSON lines. A run validates, applies the prelude, has the host load the first scene and then
 * takes the steps in order, advancing the game through the host's frame call. The running code
 * reads keys without testing them again, so a new kind of step needs its checks in validation as
 * well. A failed check is counted and the run goes on; an invalid scenario ends it with its own
 * exit code.
 */
#include "engine/app/ScenarioRunner.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "engine/app/Address.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/JsonParse.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

// The comparisons of a step that tests a value. "tolerance" is not one of them: it only adjusts
// "near".
const std::set<std::string> kOps = {"equals", "near", "atLeast", "atMost", "in"};

// The key that names a step, and the other keys it may carry.
struct StepShape {
  // Both the key that marks the step and the name that validateStep and runStep branch on.
  const char* name;
  // Keys allowed beside the name; "comment" is allowed in every step and is not listed.
  std::set<std::string> extra;
  // True when the step must carry exactly one of kOps.
  bool needsOp = false;
};

// Built on the first call and shared from then on. A step added here also needs a branch in
// runStep, and one in validateStep if its value has rules.
const std::vector<StepShape>& shapes() {
  static const std::vector<StepShape> table = {
      {"wait", {}},          {"frames", {}},           {"load", {}},
      {"click", {}},         {"call", {"args"}},       {"set", {"value"}},
      {"get", {}},           {"expect", {"tolerance"}, true},
      {"setStore", {"value"}}, {"saveStore", {}},      {"storeGet", {"type"}},
      {"expectStore", {"tolerance"}, true},            {"events", {}},
      {"expectEvent", {}},   {"expectNoEvent", {}},    {"input", {}},
      {"touch", {}},         {"key", {"down", "up"}},  {"ads", {}},
      {"until", {"tolerance", "timeout"}, true},       {"repeat", {"steps"}},
      {"autoplay", {}},      {"screenshot", {}},
  };
  return table;
}

// The bound is inclusive, and a NaN on either side is never close.
bool isNumberClose(double a, double b, double tol) { return std::abs(a - b) <= tol; }

// Numbers get a slack of 1e-5 times the expected value, but at least 1e-5, so a float 0.1 widened
// to double still equals 0.1. An expected 200000 accepts anything within 2. Arrays are compared
// element by element with the same slack, while numbers inside an object must match exactly.
bool jsonEquals(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return isNumberClose(x, y, 1e-5 * std::max(1.0, std::abs(y)));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!jsonEquals(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// The tolerance is absolute and applies to each element by itself, not to a distance: [0, 0] and
// [1, 1] are near with a tolerance of 1. Arrays of different length, and values that are neither
// numbers nor arrays, are never near.
bool near(const Json& a, const Json& b, double tol) {
  if (a.is_number() && b.is_number()) return isNumberClose(a.get<double>(), b.get<double>(), tol);
  if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i], tol)) return false;
    return true;
  }
  return false;
}

// A value a scenario stores: a whole number the store's int holds, a number its float holds, or a
// string; anything else is refused rather than wrapped into something the file did not say.
bool toStoreValue(const Json& v, StoreValue& out, std::string& error) {
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  // Whole numbers go by the int rule alone: one too large for int is refused here and does not
  // fall through to float.
  if (v.is_number_integer()) {
    int i = 0;
    if (!jsonInteger(v, i, error)) return false;
    out = i;
    return true;
  }
  float f = 0;
  if (!jsonReal(v, f, error)) return false;
  out = f;
  return true;
}

// A number goes in as an int when it is a whole one in the int range (12345.0 too), unless the
// key already holds a real; validation has refused every value that neither type holds.
void putStore(KeyValueStore& store, const std::string& key, const Json& v) {
  StoreValue value;
  std::string ignored;
  if (!toStoreValue(v, value, ignored)) return;
  // Only text is taken from the converted value. A number's type is chosen afresh below, because
  // toStoreValue makes 12345.0 a float where an int is wanted here.
  if (const std::string* text = std::get_if<std::string>(&value)) {
    store.setString(key, *text);
    return;
  }
  const double number = v.get<double>();
  const std::optional<StoreValue> held = store.get(key);
  // A key that holds a float keeps that type: writing 2 over 1.5 stores 2.0.
  const bool real = held && std::holds_alternative<float>(*held);
  // The range is tested before the cast, as converting a double outside int is undefined. A double
  // holds both int limits exactly, so the bounds are precise.
  if (!real && std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
      number <= std::numeric_limits<int>::max())
    store.setInt(key, static_cast<int>(number));
  else
    store.setFloat(key, static_cast<float>(number));
}

// A frames or repeat count; validation refused every one that does not fit.
long countOf(const Json& v) {
  long n = 0;
  std::string ignored;
  return jsonInteger(v, n, ignored) ? n : 0;
}

// Validation lets just one step name through per object, so the table's order does not affect the
// answer.
std::string stepName(const Json& step) {
  for (auto& s : shapes())
    if (step.contains(s.name)) return s.name;
  return "?";
}

}  // namespace

bool ScenarioRunner::loadFile(const std::string& path, Json& out, std::string& error) {
  return readJsonFile(path, path, out, error);
}

// Changes nothing in the world. Everything that can be judged from the file is judged before the
// first step runs, so a mistake in the last step is reported before the game has moved.
bool ScenarioRunner::validate(const Json& s, const std::string& label, std::string& error) const {
  auto fail = [&](const std::string& m) {
    error = label + ": " + m;
    return false;
  };
  if (!s.is_object()) return fail("a scenario is a JSON object with \"steps\"");
  for (auto it = s.begin(); it != s.end(); ++it) {
    const std::string& k = it.key();
    if (k == "seed") {
      std::uint32_t seed = 0;
      std::string why;
      // The type test comes first, so 5.0 is refused although its value is whole.
      if (!it->is_number_integer() || !jsonInteger(*it, seed, why))
        return fail("\"seed\" must be a whole number 0…4294967295");
    } else if (k == "store" || k == "statics" || k == "ads") {
      if (!it->is_object()) return fail("\"" + k + "\" must be an object");
    } else if (k == "scene") {
      if (!it->is_string()) return fail("\"scene\" must be a scene name");
      if (!host_.world->assets().exists(AssetRef{"scene", it->get<std::string>()}))
        return fail("no scene named \"" + it->get<std::string>() + "\"");
    } else if (k == "steps") {
      if (!it->is_array()) return fail("\"steps\" must be a list");
    } else if (k != "description" && k != "comment") {
      return fail("unknown key \"" + k + "\"");
    }
  }
  // The loop above has made sure that "store" and "statics" are objects, so their entries can be
  // walked by key.
  if (s.contains("store"))
    for (auto it = s["store"].begin(); it != s["store"].end(); ++it) {
      if (!it->is_number() && !it->is_string())
        return fail("store value \"" + it.key() + "\" must be a number or a string");
      StoreValue value;
      std::string why;
      if (!toStoreValue(*it, value, why)) return fail("store value \"" + it.key() + "\": " + why);
    }
  // Only the names are checked here. Whether a value fits its static shows when applyPrelude
  // writes it.
  if (s.contains("statics"))
    for (auto it = s["statics"].begin(); it != s["statics"].end(); ++it)
      if (!host_.world->registry().findStatic(it.key())) return fail("unknown static \"" + it.key() + "\"");
  if (!s.contains("steps")) return fail("no \"steps\"");
  std::string inner;
  if (!validateSteps(s["steps"], "step ", inner)) return fail(inner);
  return true;
}

// Steps are numbered from one and levels joined with dots: the second step inside a repeat at step
// 3 is "step 3.2". runSteps builds the same labels, so messages from both stages point to the same
// place.
bool ScenarioRunner::validateSteps(const Json& steps, const std::string& where, std::string& error) const {
  // Nested repeats are walked with a list of open levels rather than by recursion, so how deep a
  // file nests costs heap, not stack.
  struct Level {
    // Points into the caller's scenario, which must stay unchanged during the walk.
    const Json* steps;
    std::string where;
    std::size_t next = 0;
  };
  std::vector<Level> open{{&steps, where}};
  while (!open.empty()) {
    Level& level = open.back();
    if (level.next == level.steps->size()) {
      open.pop_back();
      continue;
    }
    // Advanced before a nested level is opened, so the outer list goes on after the repeat once
    // the inner one is done.
    const std::size_t i = level.next++;
    const Json& step = (*level.steps)[i];
    const std::string at = level.where + std::to_string(i + 1);
    if (!validateStep(step, at, error)) return false;
    // validateStep has already made sure that "steps" is a list. Adding a level may move the
    // vector's contents, so the level reference must not be used after this.
    if (step.contains("repeat")) open.push_back({&step["steps"], at + "."});
  }
  return true;
}

// Checks the shape of the object first (one step name, no unknown key, one comparison where
// needed), then the value by the step's own rules. It does not go into nested steps.
bool ScenarioRunner::validateStep(const Json& step, const std::string& where, std::string& error) const {
  auto fail = [&](const std::string& m) {
    // The replace handler keeps dump from throwing on text that is not valid UTF-8, so a message
    // can still be made for such a step.
    error = where + " (" + excerpt(step.dump(-1, ' ', false, Json::error_handler_t::replace)) + "): " + m;
    return false;
  };
  if (!step.is_object()) return fail("a step is an object");
  const StepShape* shape = nullptr;
  for (auto& s : shapes())
    if (step.contains(s.name)) {
      // An object pairing "key" with another step gets past this test but is refused below,
      // because neither lists the other's name among its extra keys.
      if (shape && !(std::string(s.name) == "key" || std::string(shape->name) == "key"))
        return fail("more than one step in one object");
      if (!shape) shape = &s;
    }
  if (!shape) return fail("unknown step");
  for (auto it = step.begin(); it != step.end(); ++it) {
    const std::string& k = it.key();
    // Comparison keys are accepted only on steps that test a value, so an "equals" on a "wait" is
    // reported rather than ignored.
    if (k == shape->name || k == "comment" || shape->extra.count(k) || (shape->needsOp && kOps.count(k))) continue;
    return fail("unknown key \"" + k + "\"");
  }
  const std::string name = shape->name;
  const Json& v = step[name];
  if (shape->needsOp) {
    int ops = 0;
    for (auto& op : kOps) ops += step.contains(op) ? 1 : 0;
    // compare uses the first comparison it finds, so a second one would go untested without a
    // word.
    if (ops != 1) return fail("needs exactly one of equals, near, atLeast, atMost, in");
    if (step.contains("in") && !step["in"].is_array()) return fail("\"in\" must be a list");
    if ((step.contains("atLeast") && !step["atLeast"].is_number()) ||
        (step.contains("atMost") && !step["atMost"].is_number()))
      return fail("atLeast and atMost compare numbers");
    if (step.contains("tolerance") && !step["tolerance"].is_number()) return fail("\"tolerance\" must be a number");
  }
  // Only answers; each caller words its own failure. An empty string counts as missing.
  auto needString = [&] { return v.is_string() && !v.get<std::string>().empty(); };
  if (name == "wait") {
    // The type is tested before the value is read, because get<double> throws on a string.
    if (!v.is_number() || v.get<double>() < 0) return fail("\"wait\" needs seconds, 0 or more");
  } else if (name == "frames" || name == "repeat") {
    long count = 0;
    std::string why;
    // A value such as 3.0 is refused by its type. When jsonInteger gives a reason, it is added to
    // the message.
    if (!v.is_number_integer() || !jsonInteger(v, count, why) || count < 0)
      return fail("needs a whole number, 0 or more" + (why.empty() ? std::string() : ": " + why));
    // The nested steps are checked by validateSteps.
    if (name == "repeat" && (!step.contains("steps") || !step["steps"].is_array()))
      return fail("\"repeat\" needs \"steps\"");
  } else if (name == "load") {
    if (!needString()) return fail("needs a scene name");
    if (!host_.world->assets().exists(AssetRef{"scene", v.get<std::string>()}))
      return fail("no scene named \"" + v.get<std::string>() + "\"");
  } else if (name == "call") {
    if (!needString()) return fail("needs \"Type.operation\"");
    if (step.contains("args") && !step["args"].is_array()) return fail("\"args\" must be a list");
    const std::string a = v.get<std::string>();
    // The operation follows the last dot, so whatever comes before it may hold dots of its own.
    const auto dot = a.rfind('.');
    if (dot == std::string::npos) return fail("needs \"Type.operation\"");
    std::string head = a.substr(0, dot);
    // What stands before the first colon is dropped for this check: "a:Type.op" is looked up as
    // "Type".
    if (auto colon = head.find(':'); colon != std::string::npos) head = head.substr(colon + 1);
    // A plain "Type.operation" can be checked before anything runs.
    if (head.find('.') == std::string::npos && head.find('/') == std::string::npos) {
      // Heads with a dot or slash are left to runStep, where a target that is not found counts as
      // a failed check instead of making the scenario invalid.
      const TypeInfo* t = host_.world->registry().find(head);
      if (!t) return fail("unknown type \"" + head + "\"");
      const MethodInfo* m = t->findMethod(a.substr(dot + 1));
      if (!m) return fail(head + " has no operation \"" + a.substr(dot + 1) + "\"");
      // Without "args" the count is 0, so an operation that takes arguments is refused here.
      const int given = step.contains("args") ? static_cast<int>(step["args"].size()) : 0;
      if (given != m->arity)
        return fail(a + " takes " + std::to_string(m->arity) + " argument(s), " + std::to_string(given) + " given");
    }
  } else if (name == "set" || name == "setStore") {
    if (!needString()) return fail("needs an address");
    if (!step.contains("value")) return fail("needs a \"value\"");
    if (name == "setStore") {
      if (!step["value"].is_number() && !step["value"].is_string())
        return fail("a stored value is a number or a string");
      StoreValue value;
      std::string why;
      if (!toStoreValue(step["value"], value, why)) return fail(why);
    }
  } else if (name == "get" || name == "expect" || name == "click" || name == "storeGet" || name == "expectStore" ||
             name == "expectEvent" || name == "expectNoEvent" || name == "screenshot") {
    if (!needString()) return fail("needs a name");
    if (name == "storeGet" && step.contains("type")) {
      const Json& t = step["type"];
      if (!t.is_string() || (t != "int" && t != "float" && t != "string"))
        return fail("\"type\" is int, float or string");
    }
  } else if (name == "until") {
    if (!needString()) return fail("needs an address");
    // There is no default timeout; runStep reads it without asking whether it is there.
    if (!step.contains("timeout") || !step["timeout"].is_number() || step["timeout"].get<double>() < 0)
      return fail("needs a \"timeout\" in seconds");
  } else if (name == "saveStore" || name == "events") {
    // Compared as JSON, so 1 or "true" is refused along with false.
    if (v != true) return fail("takes true");
  } else if (name == "autoplay") {
    if (!v.is_boolean()) return fail("takes true or false");
  } else if (name == "input" || name == "ads") {
    if (!v.is_object()) return fail("takes an object");
  } else if (name == "touch") {
    if (!v.is_object()) return fail("takes an object");
    const bool down = v.contains("down"), move = v.contains("move"), up = v.contains("up");
    // The three flags add up as 0 or 1 each, so a sum of 1 means exactly one is present.
    if (down + move + up != 1) return fail("needs one of down, move or up");
    // The null branch makes the whole expression a temporary copy, which the reference keeps
    // alive. Null stands for "up", whose position is not looked at.
    const Json& pos = down ? v["down"] : (move ? v["move"] : Json(nullptr));
    if ((down || move) && (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number()))
      return fail("a touch position is [x, y]");
    int finger = 0;
    std::string why;
    if (v.contains("finger") && (!v["finger"].is_number_integer() || !jsonInteger(v["finger"], finger, why)))
      return fail("\"finger\" is a whole number" + (why.empty() ? std::string() : ": " + why));
  } else if (name == "key") {
    if (!needString()) return fail("needs a key name");
    // Equal means both or neither are there, and both cases are refused.
    if (step.contains("down") == step.contains("up")) return fail("needs \"down\": true or \"up\": true");
  }
  return true;
}

// Runs before the first scene is loaded, so the scene finds the seed, store and statics already in
// place. A failure part way leaves the earlier changes made.
bool ScenarioRunner::applyPrelude(const Json& s, std::string& error) {
  if (s.contains("seed")) {
    std::uint32_t seed = 0;
    if (!jsonInteger(s["seed"], seed, error)) return false;
    host_.world->random().seed(seed);
  }
  // Without a store the values are skipped, although validation has still checked them.
  if (s.contains("store") && host_.store)
    for (auto it = s["store"].begin(); it != s["store"].end(); ++it) {
      StoreValue value;
      if (!toStoreValue(*it, value, error)) {
        error = "store value \"" + it.key() + "\": " + error;
        return false;
      }
      putStore(*host_.store, it.key(), *it);
    }
  if (s.contains("statics"))
    for (auto it = s["statics"].begin(); it != s["statics"].end(); ++it) {
      Resolved r;
      // The setter may be empty for a value that cannot be written, so it is tested before it is
      // called.
      if (!resolveAddress(*host_.world, it.key(), r, error) || !r.set || !r.set(*it, error)) {
        error = "statics: " + it.key() + ": " + error;
        return false;
      }
    }
  if (s.contains("ads")) {
    // A missing ad layer is reported and the run goes on; only a hook that refuses the settings
    // stops it.
    if (!host_.hooks || !host_.hooks->ads) {
      notAvailable("ads", "ads");
    } else if (!host_.hooks->ads(s["ads"], error)) {
      error = "ads: " + error;
      return false;
    }
  }
  return true;
}

// Returns 0 when no check failed, 1 when at least one did, and 2 when the scenario is invalid or
// could not be started. Errors behind a 2 go to the error stream, apart from the JSON lines.
int ScenarioRunner::run(const Json& s, const std::string& label) {
  std::string error;
  if (!validate(s, label, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  if (!applyPrelude(s, error)) {
    std::cerr << label << ": " << error << "\n";
    return 2;
  }
  if (!host_.loadFirstScene(s.contains("scene") ? s["scene"].get<std::string>() : std::string(), error)) {
    std::cerr << label << ": " << error << "\n";
    return 2;
  }
  // False comes only with a reason in invalid_, and then no totals are printed.
  const bool completed = runSteps(s["steps"], "step ");
  if (!completed) {
    std::cerr << label << ": " << invalid_ << "\n";
    return 2;
  }
  *host_.out << passed_ << " passed, " << failed_ << " failed" << std::endl;
  return failed_ ? 1 : 0;
}

// Calls itself through runStep for a repeat. A quit request ends the steps but still returns true,
// so the checks made so far are totalled as usual.
bool ScenarioRunner::runSteps(const Json& steps, const std::string& where) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (host_.world->quitRequested()) break;
    if (!runStep(steps[i], where + std::to_string(i + 1))) return false;
  }
  return true;
}

// Values come from the store and the world as well as the file: a byte that is not UTF-8 is
// printed as U+FFFD rather than aborting the run.
void ScenarioRunner::print(const Json& line) {
  *host_.out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
}

// Stops early once the game asks to quit, so a long wait does not keep a finished game running.
void ScenarioRunner::frames(long n) {
  for (long i = 0; i < n && !host_.world->quitRequested(); ++i) host_.frame();
}

// Counts as neither passed nor failed, so a scenario can run where a layer is absent.
void ScenarioRunner::notAvailable(const std::string& what, const std::string& where) {
  Json line = Json::object();
  line["notAvailable"] = what;
  line["at"] = where;
  print(line);
}

// A pass is only counted; a failure is also printed at once with the step and the value found.
// Neither stops the run.
void ScenarioRunner::check(bool ok, const std::string& where, const Json& step, const Json& actual,
                           const std::string& message) {
  if (ok) {
    ++passed_;
    return;
  }
  ++failed_;
  Json line = Json::object();
  line["failed"] = where;
  line["step"] = step;
  line["actual"] = actual;
  if (!message.empty()) line["message"] = message;
  print(line);
}

// Relies on validation for exactly one comparison, so "in" can be taken for granted at the end.
// The message is set only where false alone would not explain the failure.
bool ScenarioRunner::compare(const Json& step, const Json& actual, std::string& message) const {
  if (step.contains("equals")) return jsonEquals(actual, step["equals"]);
  if (step.contains("near")) {
    // Without "tolerance" a difference of up to 0.001 passes.
    const double tol = step.contains("tolerance") ? step["tolerance"].get<double>() : 0.001;
    return near(actual, step["near"], tol);
  }
  if (step.contains("atLeast") || step.contains("atMost")) {
    // A missing value arrives as null and fails here instead of throwing in get<double>.
    if (!actual.is_number()) {
      message = "not a number";
      return false;
    }
    return step.contains("atLeast") ? actual.get<double>() >= step["atLeast"].get<double>()
                                    : actual.get<double>() <= step["atMost"].get<double>();
  }
  // An empty list matches nothing.
  for (const Json& option : step["in"])
    if (jsonEquals(actual, option)) return true;
  return false;
}

// The sample's JSON type selects the getter: 0 reads an int, 0.5 a float and "" a string. Without
// a sample the value keeps the type it is stored with, and a missing key gives null.
Json ScenarioRunner::readStore(const std::string& key, const Json* sample) const {
  if (!host_.store) return nullptr;
  if (!sample) {
    auto v = host_.store->get(key);
    if (!v) return nullptr;
    return std::visit([](const auto& x) { return Json(x); }, *v);
  }
  // Asked before is_number, which is true for whole numbers as well.
  if (sample->is_number_integer()) return host_.store->getInt(key);
  if (sample->is_number()) return host_.store->getFloat(key);
  return host_.store->getString(key);
}

// Returns false only when the scenario itself proves invalid, here or in a nested step. A failed
// check returns true, so the next step still runs.
bool ScenarioRunner::runStep(const Json& step, const std::string& where) {
  const std::string name = stepName(step);
  const Json& v = step[name];
  const ScenarioHooks* hooks = host_.hooks;
  std::string error;

  if (name == "wait") {
    // Seconds become the nearest number of frames: 0.5 at 60 frames a second is 30, while 0.001
    // rounds to 0 and runs none.
    frames(std::lround(v.get<double>() * host_.fps));
  } else if (name == "frames") {
    frames(countOf(v));
  } else if (name == "load") {
    const std::string scene = v.get<std::string>();
    SceneManager& scenes = host_.world->scenes();
    // Every load that takes effect makes a new scene, even a reload of the active one.
    const int before = host_.world->activeScene();
    const bool requested = scenes.loadScene(scene);
    // Frames are run until the new scene is active, at most 100 of them, so a load that never
    // finishes cannot hang the run. A refused request runs none.
    long guard = 0;
    while (requested && (scenes.loading() || host_.world->activeScene() == before) && guard++ < 100) host_.frame();
    // The name is compared too, because the scene that became active may be a different one. A
    // load that works adds nothing to the passed count.
    if (host_.world->activeScene() == before || scenes.activeName() != scene) {
      check(false, where, step, scenes.activeName(),
            "the scene \"" + scene + "\" did not become active (the log says why); still in \"" +
                scenes.activeName() + "\"");
      return true;
    }
    host_.frame();  // its components start before the next step looks at them
  } else if (name == "click" || name == "touch" || name == "key" || name == "input" || name == "screenshot") {
    // Two separate answers: whether the layer has the hook, and whether the hook accepted the
    // step. Only a refusal counts as a failure.
    bool available = false, ok = true;
    if (name == "click" && hooks && hooks->click) available = true, ok = hooks->click(v.get<std::string>(), error);
    if (name == "touch" && hooks && hooks->touch) available = true, ok = hooks->touch(v, error);
    if (name == "key" && hooks && hooks->key)
      available = true, ok = hooks->key(v.get<std::string>(), step.contains("down"), error);
    if (name == "input" && hooks && hooks->input) available = true, ok = hooks->input(v, error);
    if (name == "screenshot" && hooks && hooks->screenshot)
      available = true, ok = hooks->screenshot(v.get<std::string>(), error);
    if (!available) notAvailable(name, where);
    else if (!ok) check(false, where, step, nullptr, error);
  } else if (name == "ads") {
    if (!hooks || !hooks->ads) notAvailable(name, where);
    else if (!hooks->ads(v, error)) check(false, where, step, nullptr, error);
  } else if (name == "autoplay") {
    if (hooks && hooks->autoplay) hooks->autoplay(v.get<bool>());
    else notAvailable(name, where);
  } else if (name == "call") {
    Component* c = nullptr;
    std::string op;
    if (!resolveCallTarget(*host_.world, v.get<std::string>(), c, op, error)) {
      check(false, where, step, nullptr, error);
      return true;
    }
    const MethodInfo* m = c->type()->findMethod(op);
    ReadContext ctx = host_.world->readContext();
    // Kept before the resolver is replaced, so the new one can fall back on it. ctx is local, so
    // the change lasts for this call only.
    auto plainResolve = ctx.resolve;
    // Arguments that name references may be addresses as well as paths.
    World& world = *host_.world;
    // Tries the text as an address first and accepts it only if it leads to an object. Anything
    // else goes to the plain resolver, whose error is the one reported.
    ctx.resolve = [&world, plainResolve](const Json& value, RefTarget& out, std::string& err) {
      Resolved r;
      std::string ignored;
      if (value.is_string() && resolveAddress(world, value.get<std::string>(), r, ignored) && r.object) {
        out.object = r.object;
        out.component = r.component;
        return true;
      }
      return plainResolve(value, out, err);
    };
    const Json args = step.contains("args") ? step["args"] : Json::array();
    if (!m->call(c, args, ctx, nullptr)) check(false, where, step, nullptr, ctx.error);
  } else if (name == "set") {
    // Three ways to fail, each with its own message: no such address, no setter, or a value the
    // setter refuses. A write that works is not counted as a pass.
    Resolved r;
    if (!resolveAddress(*host_.world, v.get<std::string>(), r, error)) check(false, where, step, nullptr, error);
    else if (!r.set) check(false, where, step, nullptr, "the value cannot be written");
    else if (!r.set(step["value"], error)) check(false, where, step, nullptr, error);
  } else if (name == "get") {
    Resolved r;
    Json line = Json::object();
    line["get"] = v;
    // An address that cannot be resolved prints null with the error beside it and does not count
    // as a failure.
    line["value"] = resolveAddress(*host_.world, v.get<std::string>(), r, error) ? r.get() : Json(nullptr);
    if (!error.empty()) line["error"] = error;
    print(line);
  } else if (name == "expect") {
    Resolved r;
    if (!resolveAddress(*host_.world, v.get<std::string>(), r, error)) {
      check(false, where, step, nullptr, error);
    } else {
      const Json actual = r.get();
      check(compare(step, actual, error), where, step, actual, error);
    }
  } else if (name == "until") {
    // A timeout of 2 at 60 frames a second gives 120 frames and 121 tests, one before the first
    // frame and one after each. A timeout of 0 tests once and runs no frame.
    const long limit = std::lround(step["timeout"].get<double>() * host_.fps);
    bool held = false;
    Json actual;
    CachedAddress address(*host_.world, v.get<std::string>());
    for (long i = 0; i <= limit && !host_.world->quitRequested(); ++i) {
      std::string ignored;
      // An address that does not resolve yet is no failure, as its object may appear in a later
      // frame.
      if (const Resolved* r = address.resolve(ignored)) {
        // Remembers the last value seen for the report; it stays null if the address never
        // resolved.
        actual = r->get();
        if (compare(step, actual, ignored)) {
          held = true;
          break;
        }
      }
      // No frame after the last test, because nothing would look at its result.
      if (i < limit) host_.frame();
    }
    check(held, where, step, actual, held ? "" : "timed out");
  } else if (name == "setStore") {
    StoreValue value;
    if (!toStoreValue(step["value"], value, error)) {
      invalid_ = where + ": " + error;
      return false;
    }
    if (host_.store) putStore(*host_.store, v.get<std::string>(), step["value"]);
  } else if (name == "saveStore") {
    if (!host_.store) notAvailable(name, where);
    else if (!host_.store->save()) check(false, where, step, nullptr, "not saved: " + host_.store->saveFailure());
  } else if (name == "storeGet") {
    Json sample;
    // Only the type of these samples matters to readStore, not their values.
    if (step.contains("type")) sample = step["type"] == "int" ? Json(0) : step["type"] == "float" ? Json(0.5) : Json("");
    Json line = Json::object();
    line["storeGet"] = v;
    line["value"] = readStore(v.get<std::string>(), step.contains("type") ? &sample : nullptr);
    print(line);
  } else if (name == "expectStore") {
    // The expected value decides how the key is read: 5 reads an int, 5.5 a float and "5" a
    // string. For "in" the first option decides for the whole list; an empty list reads the value
    // as stored, and the check then fails.
    const Json* expected = step.contains("equals") ? &step["equals"]
                           : step.contains("near") ? &step["near"]
                           : step.contains("atLeast") ? &step["atLeast"]
                           : step.contains("atMost") ? &step["atMost"]
                           : (step["in"].empty() ? nullptr : &step["in"][0]);
    const Json actual = readStore(v.get<std::string>(), expected);
    check(compare(step, actual, error), where, step, actual, error);
  } else if (name == "events" || name == "expectEvent" || name == "expectNoEvent") {
    if (!hooks || !hooks->events) {
      notAvailable(name, where);
      return true;
    }
    // The list goes back to the start of the run, so expectEvent also accepts an event sent before
    // the previous step, and expectNoEvent fails on one.
    const std::vector<std::string> events = hooks->events();
    if (name == "events") {
      Json line = Json::object();
      line["events"] = events;
      print(line);
    } else {
      const bool seen = std::find(events.begin(), events.end(), v.get<std::string>()) != events.end();
      check(name == "expectEvent" ? seen : !seen, where, step, nullptr,
            name == "expectEvent" ? "the event was not sent" : "the event was sent");
    }
  } else if (name == "repeat") {
    // Every pass uses the same labels, so a failure at "step 3.2" does not say which pass it came
    // from. An invalid step ends all the passes.
    const long count = countOf(v);
    for (long i = 0; i < count; ++i)
      if (!runSteps(step["steps"], where + ".")) return false;
  }
  return true;
}

}  // namespace engine
