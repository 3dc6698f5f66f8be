#pragma once
// Reading and writing another component's fields, and calling its operations, by their
// registered names. The player's body reaches the weapon in hand, the weapon pivot and the enemies'
// damage parts this way: those parts are built and tuned on their own, and a field they do not
// have (yet) reads as the design's default instead of failing to build.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace reflected {

/// The registered field `name` of the component's type, or null.
const engine::FieldInfo* field(const engine::Component& c, std::string_view name);

/// The value of a registered field, or `fallback` when there is no such field or it holds
/// another kind of value.
template <class T>
T get(const engine::Component* c, std::string_view name, T fallback) {
  if (!c) return fallback;
  const engine::FieldInfo* f = field(*c, name);
  if (!f) return fallback;
  engine::WriteContext out = c->world().writeContext();
  const engine::Json value = f->write(static_cast<const engine::Component*>(c), out);
  engine::ReadContext in = c->world().readContext();
  T result = fallback;
  if (!engine::Codec<T>::read(value, result, in)) return fallback;
  return result;
}

/// Writes a registered field; false when there is none or the value does not fit.
template <class T>
bool set(engine::Component* c, std::string_view name, const T& value) {
  if (!c) return false;
  const engine::FieldInfo* f = field(*c, name);
  if (!f) return false;
  engine::WriteContext out = c->world().writeContext();
  const engine::Json json = engine::Codec<T>::write(value, out);
  engine::ReadContext in = c->world().readContext();
  return f->read(static_cast<engine::Component*>(c), json, in);
}

/// What a reference field points at (an object or a component), or null.
engine::Referable* follow(const engine::Component* c, std::string_view name);

/// Calls a registered operation; false when the type has none of that name or the call is refused.
bool call(engine::Component* c, std::string_view operation, const engine::Json& args = engine::Json::array(),
          engine::Json* result = nullptr);

/// The first component on the object whose registered type is `typeName` (or derives from it).
engine::Component* component(const engine::GameObject& o, std::string_view typeName);

}  // namespace reflected
