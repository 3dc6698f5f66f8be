/*
 * Runs an event's bindings and listeners, and converts the bindings from and to JSON. Reading
 * looks up the type and method in the registry once and checks the argument count, so invoking
 * needs only to find the component on the target and call the method. A binding that cannot run
 * does not stop those after it.
 */
#include "engine/reflect/EventField.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace engine {

void EventField::invoke(const Json& value) const {
  // Copies, so a handler that rebinds this field does not pull the list from under the loop.
  const std::vector<Binding> bindings = bindings_;
  for (const Binding& b : bindings) {
    GameObject* target = b.target.get();
    // A binding without a target or method is skipped silently. The type is used unchecked below,
    // so code that fills bindings() by hand must set it along with the method.
    if (!target || !b.method) continue;
    Component* c = target->getComponent(*b.type);
    if (!c) {
      logWarning("binding " + b.call + ": \"" + target->name() + "\" has no " + b.type->name());
      continue;
    }
    Json args = b.args;
    // The value is added to a copy, so the next call starts from the written arguments again. With
    // no "args" and a value of 0.5, a one-argument method gets [0.5]; a null value adds nothing.
    if (args.empty() && b.method->arity == 1 && !value.is_null()) args.push_back(value);
    ReadContext ctx = target->world().readContext();
    if (!b.method->call(c, args, ctx, nullptr)) logWarning("binding " + b.call + ": " + ctx.error);
  }
  // Copied only after the bindings have run, so a listener that a binding adds is called this
  // time. One added or removed by another listener takes effect from the next invoke.
  const auto listeners = listeners_;
  for (auto& [id, f] : listeners) f();
}

int EventField::addListener(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up and are not reused after removal, so a stale id cannot remove a newer listener.
  return nextId_++;
}

void EventField::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool Codec<EventField>::read(const Json& j, EventField& e, ReadContext& ctx) {
  if (!j.is_array()) return ctx.fail("expected a list of bindings {\"call\": \"Type.operation\"}");
  e.bindings().clear();
  // Sized up front because a deferred target is written into its element later; growing the list
  // in between would leave that reference dangling.
  e.bindings().resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& b = j[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    if (!b.is_object() || !b.contains("call") || !b["call"].is_string())
      return ctx.fail(at + "a binding is an object with \"call\": \"Type.operation\"");
    // Refusing unknown keys turns a misspelling such as "arg" into an error instead of a silently
    // ignored setting.
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it.key() != "call" && it.key() != "target" && it.key() != "args")
        return ctx.fail(at + "unknown key \"" + it.key() + "\"");
    EventField::Binding& binding = e.bindings()[i];
    binding.call = b["call"].get<std::string>();
    // The first dot splits type from operation. Without one the whole text is the type name and
    // the operation is empty.
    const auto dot = binding.call.find('.');
    const std::string typeName = binding.call.substr(0, dot);
    const std::string op = dot == std::string::npos ? std::string() : binding.call.substr(dot + 1);
    binding.type = ctx.registry ? ctx.registry->find(typeName) : nullptr;
    if (!binding.type) return ctx.fail(at + "unknown component type \"" + typeName + "\"");
    binding.method = binding.type->findMethod(op);
    if (!binding.method) return ctx.fail(at + typeName + " has no operation \"" + op + "\"");
    if (b.contains("args")) {
      if (!b["args"].is_array()) return ctx.fail(at + "\"args\" must be a list");
      binding.args = b["args"];
    }
    const int given = static_cast<int>(binding.args.size());
    // A one-argument method may be given none, because invoke can supply its value.
    if (given != binding.method->arity && !(given == 0 && binding.method->arity == 1))
      return ctx.fail(at + binding.call + " takes " + std::to_string(binding.method->arity) + " argument(s), " +
                      std::to_string(given) + " given");
    if (b.contains("target")) {
      // An explicit null leaves the binding without a target, while a missing key means the object
      // being read.
      if (!Codec<Ref<GameObject>>::read(b["target"], binding.target, ctx)) return ctx.fail(at + ctx.error);
    } else {
      binding.target.reset(ctx.self);
    }
  }
  return true;
}

Json Codec<EventField>::write(const EventField& e, WriteContext& ctx) {
  Json a = Json::array();
  for (const auto& b : e.bindings()) {
    Json j = Json::object();
    j["call"] = b.call;
    // Written even when null, since leaving the key out would make the reader bind to its own
    // object.
    j["target"] = encodeReference(ctx, b.target.get());
    if (!b.args.empty()) j["args"] = b.args;
    a.push_back(std::move(j));
  }
  return a;
}

}  // namespace engine
