/*
 * Reads and writes the values whose JSON form needs no template argument: number lists, colours,
 * enumerations, asset names and references. A reader checks the value's shape, then its meaning
 * against the registry or catalog, and reports refusal by returning false with a message.
 * References are resolved through the context, either at once or from a queue run later. Writers
 * fall back to simpler forms when the context has no registry or encoder.
 */
#include "engine/reflect/Codec.h"

#include <cstdio>

#include "engine/reflect/AssetCatalog.h"
#include "engine/reflect/Registry.h"

namespace engine {

bool readNumbers(const Json& j, float* out, int n, ReadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    return ctx.fail("expected a list of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
  // Elements before a bad one are already in out when this fails, so callers pass a temporary and
  // copy it on success.
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.fail("expected a list of " + std::to_string(n) + " numbers");
    if (!jsonReal(j[i], out[i], ctx.error)) return ctx.fail("[" + std::to_string(i) + "]: " + ctx.error);
  }
  return true;
}

bool Codec<Color>::read(const Json& j, Color& c, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is fixed before scanning, so the alpha digits at offset 7 exist when they are
    // read. "#ff8000" gives 255, 128, 0 and keeps alpha at 255, which becomes 1, about 0.502, 0
    // and 1.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
                    (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1);
    if (!ok) return ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    c = Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Three numbers leave the fourth at 1, an opaque colour.
    float v[4] = {1, 1, 1, 1};
    if (!readNumbers(j, v, static_cast<int>(j.size()), ctx)) return false;
    c = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  return ctx.fail("expected a colour [r, g, b, a] or \"#rrggbb\", got " + jsonTypeName(j));
}

Json Codec<Color>::write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }

// The context is const here, so the message goes to a separate argument; out changes only on
// success.
bool readEnumValue(const ReadContext& ctx, std::type_index type, const Json& j, long& out, std::string& error) {
  const EnumInfo* info = ctx.registry ? ctx.registry->enumInfo(type) : nullptr;
  if (!info) {
    error = "enumeration not registered";
    return false;
  }
  if (j.is_string()) {
    for (auto& [name, value] : info->values)
      if (name == j.get<std::string>()) {
        out = value;
        return true;
      }
    error = "\"" + j.get<std::string>() + "\" is not a value of " + info->name;
    return false;
  }
  // Only JSON integers get here: 2.0 is refused even if 2 is a value. The number must also have a
  // registered name.
  if (j.is_number_integer()) {
    long v = 0;
    if (!jsonInteger(j, v, error)) return false;
    if (info->nameOf(v)) {
      out = v;
      return true;
    }
    error = std::to_string(v) + " is not a value of " + info->name;
    return false;
  }
  error = "expected a name of " + info->name + ", got " + jsonTypeName(j);
  return false;
}

Json writeEnumValue(const WriteContext& ctx, std::type_index type, long value) {
  const EnumInfo* info = ctx.registry ? ctx.registry->enumInfo(type) : nullptr;
  const std::string* name = info ? info->nameOf(value) : nullptr;
  // Without a registry or a name for the value, the bare number is written.
  return name ? Json(*name) : Json(value);
}

bool readAsset(ReadContext& ctx, const Json& j, AssetRef& out) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string()) return ctx.fail("expected an asset \"kind:name\", got " + jsonTypeName(j));
  const std::string s = j.get<std::string>();
  // Only the first colon splits, so "sprite:a:b" is the sprite "a:b". A colon at either end would
  // leave the kind or name empty and is refused.
  const auto colon = s.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == s.size())
    return ctx.fail("expected an asset \"kind:name\", got \"" + s + "\"");
  AssetRef ref{s.substr(0, colon), s.substr(colon + 1)};
  // Without a catalog only the form is checked, not whether the asset exists.
  if (ctx.assets) {
    if (!ctx.assets->knowsKind(ref.kind)) return ctx.fail("unknown asset kind \"" + ref.kind + "\"");
    if (!ctx.assets->exists(ref)) return ctx.fail("no " + ref.kind + " named \"" + ref.name + "\"");
  }
  out = std::move(ref);
  return true;
}

namespace {
// Joins names from the topmost parent down: "Arm" under "Soldier" gives "Soldier/Arm".
std::string pathOf(const GameObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}
}  // namespace

Json encodeReference(const WriteContext& ctx, const Referable* target) {
  if (!target) return nullptr;
  if (ctx.encode) return ctx.encode(target);
  if (auto* o = dynamic_cast<const GameObject*>(target)) return pathOf(*o);
  if (auto* c = dynamic_cast<const Component*>(target)) {
    // typeid of the dereferenced pointer gives the component's actual class, so the suffix names
    // that rather than Component.
    const TypeInfo* t = ctx.registry ? ctx.registry->find(typeid(*c)) : nullptr;
    return pathOf(c->gameObject()) + ":" + (t ? t->name() : std::string("?"));
  }
  return nullptr;
}

bool readReference(ReadContext& ctx, const Json& j, std::function<bool(const RefTarget&, std::string&)> assign) {
  if (!ctx.resolve) return ctx.fail("references cannot be resolved here");
  // The closure owns copies of the value and resolver, because it may run after j and ctx are
  // gone. Whatever assign captured by reference must still be alive then.
  auto resolveNow = [j, resolve = ctx.resolve, assign = std::move(assign)](std::string& error) {
    RefTarget target;
    if (!resolve(j, target, error)) return false;
    return assign(target, error);
  };
  // True here means only that the reference was queued; a bad path or wrong type shows up when the
  // queue runs.
  if (ctx.deferred) {
    ctx.deferred->push_back(std::move(resolveNow));
    return true;
  }
  std::string error;
  if (!resolveNow(error)) return ctx.fail(error);
  return true;
}

}  // namespace engine
