#pragma once
// Calls a registered operation by name on a component whose type this code does not include
// (a spawner, a pool registry). Reference arguments are handed the given object directly instead
// of being looked up by path, so same-named clones cannot be confused.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Context.h"
#include "engine/reflect/Json.h"

/// False (nothing called) when the operation is not there or takes another number of arguments.
bool callOperation(engine::Component& target, std::string_view operation, const engine::Json& args,
                   engine::RefTarget reference = {});
/// The first component of the registered type in the world, or null.
engine::Component* findComponentOfType(engine::World& world, std::string_view typeName);
