/*
 * Reaches components through the registry by type name, so callers need no compile-time knowledge
 * of them. PartLink::bind looks the type up and keeps a reference; the getters and setters then go
 * through read and write, which carry field values as JSON, and call runs a registered method.
 * callPart does one lookup and call without keeping a link. An absent type, component, field or
 * method is passed over silently, while a refused value or call is logged.
 */
#include "player/PartLink.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace {

// Depth first: the holder itself, then each child's whole subtree in order, so a deep match under
// the first child wins over a shallow one under the second.
engine::Component* findPart(engine::GameObject& holder, const engine::TypeInfo& type) {
  if (engine::Component* c = holder.getComponent(type)) return c;
  for (engine::GameObject* child : holder.children())
    if (engine::Component* c = findPart(*child, type)) return c;
  return nullptr;
}

}  // namespace

void PartLink::bind(engine::GameObject* holder) {
  // Cleared first, so a null holder, an unknown type name or a failed search leaves the link empty
  // instead of on the old part.
  part_.reset();
  if (!holder) return;
  const engine::TypeInfo* type = holder->world().registry().find(typeName_);
  if (type) part_.reset(findPart(*holder, *type));
}

engine::Json PartLink::read(std::string_view field) const {
  engine::Component* c = part_.get();
  const engine::FieldInfo* f = c && c->type() ? c->type()->findField(field) : nullptr;
  // A null JSON value is neither boolean nor number, so getBool and getFloat turn it into their
  // fallback.
  if (!f) return nullptr;
  engine::WriteContext ctx = c->world().writeContext();
  return f->write(c, ctx);
}

void PartLink::write(std::string_view field, const engine::Json& value) const {
  engine::Component* c = part_.get();
  const engine::FieldInfo* f = c && c->type() ? c->type()->findField(field) : nullptr;
  if (!f) return;
  engine::ReadContext ctx = c->world().readContext();
  if (!f->read(c, value, ctx))
    engine::logWarning(typeName_ + "." + std::string(field) + " refused a value from the weapons: " + ctx.error);
}

bool PartLink::getBool(std::string_view field, bool fallback) const {
  const engine::Json j = read(field);
  return j.is_boolean() ? j.get<bool>() : fallback;
}

float PartLink::getFloat(std::string_view field, float fallback) const {
  const engine::Json j = read(field);
  return j.is_number() ? j.get<float>() : fallback;
}

void PartLink::setBool(std::string_view field, bool value) const { write(field, value); }
void PartLink::setFloat(std::string_view field, float value) const { write(field, value); }

bool PartLink::call(std::string_view operation, const engine::Json& args) const {
  engine::Component* c = part_.get();
  const engine::MethodInfo* m = c && c->type() ? c->type()->findMethod(operation) : nullptr;
  // The argument count must match exactly: two arguments for an operation of arity 3 return false
  // with no log entry.
  if (!m || m->arity != static_cast<int>(args.size())) return false;
  engine::ReadContext ctx = c->world().readContext();
  if (m->call(c, args, ctx, nullptr)) return true;
  engine::logWarning(typeName_ + "." + std::string(operation) + " from the weapons: " + ctx.error);
  return false;
}

bool callPart(engine::GameObject& object, std::string_view typeName, std::string_view operation,
              const engine::Json& args, std::string_view requireEnabledOwner) {
  const engine::TypeInfo* type = object.world().registry().find(typeName);
  engine::Component* c = type ? object.getComponent(*type) : nullptr;
  if (!c || c->isDestroying()) return false;
  // Only an owner that is found and disabled stops the call; an unknown field, an empty reference
  // or a target that isn't a component lets it through.
  if (!requireEnabledOwner.empty()) {
    const engine::FieldInfo* owner = type->findField(requireEnabledOwner);
    engine::Referable* target = owner && owner->follow ? owner->follow(c) : nullptr;
    auto* ownerComponent = dynamic_cast<engine::Component*>(target);
    // Without an owner the part itself says what is wrong when it is called.
    if (ownerComponent && !ownerComponent->enabled()) return false;
  }
  const engine::MethodInfo* m = type->findMethod(operation);
  if (!m || m->arity != static_cast<int>(args.size())) return false;
  engine::ReadContext ctx = object.world().readContext();
  if (m->call(c, args, ctx, nullptr)) return true;
  engine::logWarning(std::string(typeName) + "." + std::string(operation) + " on \"" + object.name() +
                     "\" from a weapon hit: " + ctx.error);
  return false;
}
