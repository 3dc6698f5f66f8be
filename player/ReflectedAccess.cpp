/*
 * Looks members up by name in a component's registered type information, so that a missing type,
 * field or operation comes back as null or false.
 */
#include "player/ReflectedAccess.h"

namespace reflected {

const engine::FieldInfo* field(const engine::Component& c, std::string_view name) {
  const engine::TypeInfo* type = c.type();
  return type ? type->findField(name) : nullptr;
}

engine::Referable* follow(const engine::Component* c, std::string_view name) {
  if (!c) return nullptr;
  const engine::FieldInfo* f = field(*c, name);
  return f && f->follow ? f->follow(static_cast<const engine::Component*>(c)) : nullptr;
}

bool call(engine::Component* c, std::string_view operation, const engine::Json& args, engine::Json* result) {
  if (!c || !c->type()) return false;
  const engine::MethodInfo* m = c->type()->findMethod(operation);
  if (!m) return false;
  // Arguments are read in the context of the component's own world; from here on, success or
  // failure is the operation's own answer.
  engine::ReadContext ctx = c->world().readContext();
  return m->call(c, args, ctx, result);
}

engine::Component* component(const engine::GameObject& o, std::string_view typeName) {
  const engine::TypeInfo* type = o.world().registry().find(typeName);
  return type ? o.getComponent(*type) : nullptr;
}

}  // namespace reflected
