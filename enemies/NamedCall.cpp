/*
 * Finds component types and their operations by registered name and calls them through the
 * reflection data.
 */
#include "enemies/NamedCall.h"

#include "engine/core/World.h"

bool callOperation(engine::Component& target, std::string_view operation, const engine::Json& args,
                   engine::RefTarget reference) {
  const engine::TypeInfo* type = target.type();
  const engine::MethodInfo* m = type ? type->findMethod(operation) : nullptr;
  // args must be a JSON array even for an operation without arguments.
  if (!m || !args.is_array() || m->arity != static_cast<int>(args.size())) return false;
  engine::ReadContext ctx = target.world().readContext();
  // The JSON value is ignored, so each reference argument of the call receives the same object.
  ctx.resolve = [reference](const engine::Json&, engine::RefTarget& out, std::string&) {
    out = reference;
    return true;
  };
  return m->call(&target, args, ctx, nullptr);
}

engine::Component* findComponentOfType(engine::World& world, std::string_view typeName) {
  const engine::TypeInfo* type = world.registry().find(typeName);
  if (!type) return nullptr;
  return world.findComponent(*type);
}
