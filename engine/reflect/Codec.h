/*
 * Chooses at compile time how a field type maps to JSON, through specialisations that each pair a
 * static read with a static write. Read returns false and leaves a message in the context;
 * containers and references build on the codecs and helpers of simpler types, so nested types
 * compose. Work that needs no template argument is forwarded to plain functions. A reference read
 * may finish after read has returned, so a field must stay at its address until the deferred
 * references have run.
 */
#pragma once
// Codec<T>: how a value of type T is read from and written to JSON. Every field type of the
// registry has one; records (types with a static reflect over their fields) get one for free.
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Context.h"
#include "engine/reflect/JsonNumber.h"

namespace engine {

// Declared without a body, so using a type that no specialisation matches fails to compile. Enable
// is the slot where enable_if switches a specialisation on for a whole family of types.
template <class T, class Enable = void>
struct Codec;

// Non-template helpers (Registry.cpp, Codec.cpp).
bool readEnumValue(const ReadContext& ctx, std::type_index type, const Json& j, long& out, std::string& error);
Json writeEnumValue(const WriteContext& ctx, std::type_index type, long value);
bool readAsset(ReadContext& ctx, const Json& j, AssetRef& out);
// A null target is written as JSON null, which the Ref codecs read back as an empty reference.
Json encodeReference(const WriteContext& ctx, const Referable* target);
/// Resolves now, or later when the context collects deferred references.
bool readReference(ReadContext& ctx, const Json& j, std::function<bool(const RefTarget&, std::string&)> assign);

// Strict: 0, 1 and "true" are refused rather than converted.
template <>
struct Codec<bool> {
  static bool read(const Json& j, bool& v, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.fail("expected true or false, got " + jsonTypeName(j));
    v = j.get<bool>();
    return true;
  }
  static Json write(bool v, WriteContext&) { return v; }
};

// The language counts bool as integral, but it has its own codec above and jsonInteger does not
// compile for it.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // A real without a fraction is accepted, so 3.0 reads as 3 while 3.5 is refused. A value outside
  // T's range is refused too.
  static bool read(const Json& j, T& v, ReadContext& ctx) { return jsonInteger(j, v, ctx.error); }
  static Json write(T v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool read(const Json& j, T& v, ReadContext& ctx) { return jsonReal(j, v, ctx.error); }
  // JSON has no form for infinity or NaN, so both are written as null.
  static Json write(T v, WriteContext&) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct Codec<std::string> {
  static bool read(const Json& j, std::string& v, ReadContext& ctx) {
    if (!j.is_string()) return ctx.fail("expected a string, got " + jsonTypeName(j));
    v = j.get<std::string>();
    return true;
  }
  static Json write(const std::string& v, WriteContext&) { return v; }
};

/// Reads [x, y, ...] of n finite numbers.
bool readNumbers(const Json& j, float* out, int n, ReadContext& ctx);

// Serves float vectors of each length from one definition; the list must hold exactly N numbers.
template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool read(const Json& j, V& v, ReadContext& ctx) {
    // readNumbers may fail halfway, so it fills a temporary and v keeps its old value on failure.
    V tmp;
    if (!readNumbers(j, &tmp[0], N, ctx)) return false;
    v = tmp;
    return true;
  }
  static Json write(const V& v, WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct Codec<glm::quat> {
  // The angles pass through the vec3 codec, so they get the same length and finiteness checks, and
  // q changes only when all three are accepted.
  static bool read(const Json& j, glm::quat& q, ReadContext& ctx) {
    glm::vec3 e;
    if (!Codec<glm::vec3>::read(j, e, ctx)) return false;
    q = eulerToQuat(e);
    return true;
  }
  static Json write(const glm::quat& q, WriteContext& ctx) { return Codec<glm::vec3>::write(quatToEuler(q), ctx); }
};

/// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
  static bool read(const Json& j, Color& c, ReadContext& ctx);
  static Json write(const Color& c, WriteContext& ctx);
};

// The enum travels as a long, and the cast back happens only after readEnumValue has matched it to
// a registered value.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(const Json& j, E& v, ReadContext& ctx) {
    long x = 0;
    if (!readEnumValue(ctx, typeid(E), j, x, ctx.error)) return false;
    v = static_cast<E>(x);
    return true;
  }
  static Json write(E v, WriteContext& ctx) { return writeEnumValue(ctx, typeid(E), static_cast<long>(v)); }
};

template <>
struct Codec<AssetRef> {
  static bool read(const Json& j, AssetRef& v, ReadContext& ctx) { return readAsset(ctx, j, v); }
  // An empty reference becomes null rather than an empty string, which readAsset would refuse for
  // lack of a colon.
  static Json write(const AssetRef& v, WriteContext&) { return v.empty() ? Json(nullptr) : Json(v.text()); }
};

template <>
struct Codec<Ref<GameObject>> {
  static bool read(const Json& j, Ref<GameObject>& r, ReadContext& ctx) {
    // Null is handled before readReference, so it clears the field at once and works even in a
    // context without a resolver.
    if (j.is_null()) {
      r.reset();
      return true;
    }
    // The lambda holds the field by reference and may run later from the deferred list. A target
    // that names a component yields the object owning it.
    return readReference(ctx, j, [&r](const RefTarget& t, std::string&) {
      r.reset(t.component ? &t.component->gameObject() : t.object);
      return true;
    });
  }
  static Json write(const Ref<GameObject>& r, WriteContext& ctx) { return encodeReference(ctx, r.get()); }
};

// Covers Component itself and the classes derived from it.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool read(const Json& j, Ref<T>& r, ReadContext& ctx) {
    if (j.is_null()) {
      r.reset();
      return true;
    }
    return readReference(ctx, j, [&r](const RefTarget& t, std::string& error) {
      T* found = nullptr;
      // A named component must itself be a T, with no search of its siblings; a target that is a
      // plain object is searched for a T instead.
      if (t.component) found = dynamic_cast<T*>(t.component);
      else if (t.object) found = t.object->template getComponent<T>();
      // The message goes to the closure's own error argument, since ctx may no longer exist when a
      // deferred reference runs.
      if (!found) {
        error = "the referenced object has no component of the field's type";
        return false;
      }
      r.reset(found);
      return true;
    });
  }
  static Json write(const Ref<T>& r, WriteContext& ctx) { return encodeReference(ctx, r.get()); }
};

template <class T>
struct Codec<std::vector<T>> {
  static bool read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected a list, got " + jsonTypeName(j));
    // References in a list are resolved later into its elements, so the storage must not move.
    v.clear();
    // Sized once before any element is read. On failure the list keeps the elements read so far,
    // not its earlier contents.
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!Codec<T>::read(j[i], v[i], ctx)) {
        // Indexes stack up from the inside out: an oversized second number in the third vector of
        // a list reports "[2]: [1]: " and then the range message.
        ctx.error = "[" + std::to_string(i) + "]: " + ctx.error;
        return false;
      }
    return true;
  }
  static Json write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(Codec<T>::write(x, ctx));
    return a;
  }
};

}  // namespace engine
