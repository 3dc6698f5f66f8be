/*
 * Turns C++ member pointers into functions stored by name, so that code knowing only a string and
 * some JSON can read, write, follow or call them. Registry::add() creates a TypeInfo, lets the
 * type's reflect() fill it through a TypeBuilder and then stores it; records take the same path
 * through FieldSetBuilder into a table of their own. The stored functions take untyped or base
 * pointers and cast them back, so an object must be passed with the type description it belongs
 * to. Base types have to be registered before the types that call base() on them.
 */
#pragma once
// The registry: per component type its fields and operations by name, plus enumerations and
// static fields. Scene files, widget bindings, delayed calls, messages and scenarios all go
// through it.
//
//   struct Spinner : Component {
//     float speed = 90;
//     void reverse();
//     static void reflect(TypeBuilder<Spinner>& t) {
//       t.field("speed", &Spinner::speed).method("reverse", &Spinner::reverse);
//     }
//   };
//   registry.add<Spinner>("Spinner");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"

namespace engine {

// One field with its type erased. follow stays empty unless the field is a Ref, so it has to be
// tested before it is called.
struct FieldInfo {
  std::string name;
  /// obj is the instance: a Component* for component types, the record itself for records.
  std::function<bool(void* obj, const Json&, ReadContext&)> read;
  std::function<Json(const void* obj, WriteContext&)> write;
  /// For reference fields: the target, so an address can go on through it.
  std::function<Referable*(const void* obj)> follow;
};

// One operation with its signature erased. call returns false with the reason in the context's
// error; result may be null when the caller has no use for the return value.
struct MethodInfo {
  std::string name;
  int arity = 0;
  std::function<bool(Component* obj, const Json& args, ReadContext&, Json* result)> call;
};

// Chosen for types that are not a Ref; the overload below is more specialized and wins for those
// that are.
template <class T>
Referable* followOf(const T&) { return nullptr; }
template <class T>
Referable* followOf(const Ref<T>& r) { return r.get(); }

// Lets the builders leave follow empty at compile time, which tells "not a reference" apart from a
// reference that currently has no target.
template <class T>
constexpr bool isReference = false;
template <class T>
constexpr bool isReference<Ref<T>> = true;

/// Field registration shared by component types and records; Self is the derived builder
/// whose chained calls go on (void for plain records).
template <class T, class Self = void>
class FieldSetBuilder {
 public:
  // Keeps a reference to the caller's vector and writes straight into it, so the vector has to
  // outlive the builder.
  explicit FieldSetBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  /// A member of T or of one of its bases.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  auto& field(std::string name, M C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // The codec gets the live member itself, with no copy in between as addProperty makes.
    f.read = [member](void* o, const Json& j, ReadContext& ctx) { return Codec<M>::read(j, self(o)->*member, ctx); };
    f.write = [member](const void* o, WriteContext& ctx) { return Codec<M>::write(self(o)->*member, ctx); };
    if constexpr (isReference<M>) f.follow = [member](const void* o) { return followOf(self(o)->*member); };
    add(std::move(f));
    return derived();
  }

  /// A field read and written through member functions (when writing has side effects).
  template <class V>
  auto& property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
    // The decay strips const and references from V, so the codec is picked for the plain value
    // type and addProperty can hold a local copy.
    return addProperty<std::decay_t<V>>(std::move(name), getter, setter);
  }
  template <class V>
  auto& property(std::string name, const V& (T::*getter)() const, void (T::*setter)(const V&)) {
    return addProperty<V>(std::move(name), getter, setter);
  }
  template <class V>
  auto& property(std::string name, V (T::*getter)() const, void (T::*setter)(const V&)) {
    return addProperty<std::decay_t<V>>(std::move(name), getter, setter);
  }

 protected:
  // The void* of a component was made from a Component*, so it must go back through Component*
  // before the cast down to T. Casting straight to T would give a wrong address whenever the
  // Component part does not sit at the start of T.
  static T* self(void* o) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(o));
    else return static_cast<T*>(o);
  }
  static const T* self(const void* o) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<const T*>(static_cast<const Component*>(o));
    else return static_cast<const T*>(o);
  }
  // Names stay unique: a second field of the same name replaces the first and keeps its place in
  // the order. This lets a type redefine an inherited field, provided that base() was called
  // earlier; called later, base() would replace the type's own version.
  void add(FieldInfo f) {
    for (auto& existing : fields_)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    fields_.push_back(std::move(f));
  }
  // Returns the most derived builder, so method() can still be chained after field() on a
  // component type.
  auto& derived() {
    if constexpr (std::is_void_v<Self>) return *this;
    else return static_cast<Self&>(*this);
  }

 private:
  template <class V, class G, class S>
  auto& addProperty(std::string name, G getter, S setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [getter, setter](void* o, const Json& j, ReadContext& ctx) {
      // Starts from the current value because a codec may change just part of it: a record read
      // from JSON that names one of its two fields keeps the other. The setter runs once, after a
      // successful read, so bad input causes none of its side effects.
      V v = (self(o)->*getter)();
      if (!Codec<V>::read(j, v, ctx)) return false;
      (self(o)->*setter)(v);
      return true;
    };
    f.write = [getter](const void* o, WriteContext& ctx) { return Codec<V>::write((self(o)->*getter)(), ctx); };
    add(std::move(f));
    return derived();
  }
  std::vector<FieldInfo>& fields_;
};

/// A small value type with named fields (a difficulty row, a pool entry).
template <class R>
concept Record = requires(FieldSetBuilder<R>& b) { R::reflect(b); };

// Makes a record usable wherever a codec is expected, including as a field of another record. Keys
// missing from the JSON leave their fields as they were, and fields read before a failing key keep
// their new values.
template <Record R>
struct Codec<R> {
  static const std::vector<FieldInfo>& fields() {
    // Built once from the type's own declaration and never changed afterwards.
    static const std::vector<FieldInfo> table = [] {
      std::vector<FieldInfo> f;
      FieldSetBuilder<R> b(f);
      R::reflect(b);
      return f;
    }();
    return table;
  }
  static bool read(const Json& j, R& v, ReadContext& ctx) {
    if (!j.is_object()) return ctx.fail("expected an object, got " + jsonTypeName(j));
    // Walks the document and not the field table, so that a misspelt key is reported instead of
    // being skipped.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = nullptr;
      // Needs no early exit, since add() keeps names unique and at most one entry matches.
      for (auto& x : fields()) if (x.name == it.key()) f = &x;
      if (!f) return ctx.fail("unknown field \"" + it.key() + "\"");
      if (!f->read(&v, it.value(), ctx)) {
        // Each level puts its key in front as the failure travels outwards: a bad "delay" inside
        // "spawn" reads "spawn: delay: ...".
        ctx.error = it.key() + ": " + ctx.error;
        return false;
      }
    }
    return true;
  }
  static Json write(const R& v, WriteContext& ctx) {
    Json o = Json::object();
    for (auto& f : fields()) o[f.name] = f.write(&v, ctx);
    return o;
  }
};

// What is known about one component type. The constructor is private: Registry makes the object,
// TypeBuilder fills it, and the public functions give read access.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  std::type_index index() const { return index_; }
  bool canCreate() const { return static_cast<bool>(factory_); }
  // Null for a type that is abstract or has no default constructor, because add() leaves its
  // factory empty.
  std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }
  unsigned hooks() const { return hooks_; }
  // Also true for types derived from this one, as the test is a dynamic_cast; false for null.
  bool isInstance(const Component* c) const { return c && isInstance_(c); }

  const FieldInfo* findField(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class Registry;
  TypeInfo(std::string name, std::type_index index) : name_(std::move(name)), index_(index) {}
  std::string name_;
  std::type_index index_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::function<bool(const Component*)> isInstance_;
  unsigned hooks_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

// Declared early because TypeBuilder keeps a reference to the registry, while add() in turn needs
// the complete TypeBuilder.
class Registry;

template <class T>
class TypeBuilder : public FieldSetBuilder<T, TypeBuilder<T>> {
 public:
  // The base builder gets info.fields_ itself, so fields land in the TypeInfo while reflect() is
  // still running.
  TypeBuilder(TypeInfo& info, const Registry& registry)
      : FieldSetBuilder<T, TypeBuilder<T>>(info.fields_), info_(info), registry_(registry) {}

  /// Takes over the fields and operations of a registered base type.
  template <class B>
  TypeBuilder& base();

  template <class R, class... Args>
  TypeBuilder& method(std::string name, R (T::*fn)(Args...)) {
    return addMethod<R, Args...>(std::move(name), fn);
  }
  template <class R, class... Args>
  TypeBuilder& method(std::string name, R (T::*fn)(Args...) const) {
    return addMethod<R, Args...>(std::move(name), fn);
  }

 private:
  // R and Args are spelled out by method(), and Fn is deduced from the pointer, which lets const
  // and non-const functions share this code.
  template <class R, class... Args, class Fn>
  TypeBuilder& addMethod(std::string name, Fn fn) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(Args);
    m.call = [fn](Component* o, const Json& args, ReadContext& ctx, Json* result) {
      return callWith<R, Args...>(static_cast<T*>(o), fn, args, ctx, result, std::index_sequence_for<Args...>{});
    };
    // One name holds one operation: registering an overload under a name already in use replaces
    // the earlier one, and nothing is chosen by argument count.
    for (auto& existing : info_.methods_)
      if (existing.name == m.name) {
        existing = std::move(m);
        return *this;
      }
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class... Args, class Fn, std::size_t... I>
  static bool callWith(T* o, Fn fn, const Json& args, ReadContext& ctx, Json* result, std::index_sequence<I...>) {
    // The count must match exactly, as default arguments of the function are not known here. A
    // function without parameters still needs an empty list; a value that is no list is reported
    // as 0 arguments.
    if (!args.is_array() || args.size() != sizeof...(Args))
      return ctx.fail("expects " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                      std::to_string(args.is_array() ? args.size() : 0));
    // Decayed copies own the values, so a parameter such as const std::string& refers to storage
    // that lives until the call returns.
    std::tuple<std::decay_t<Args>...> values;
    // Arguments are resolved at once: there is no later pass for a call.
    auto* saved = ctx.deferred;
    ctx.deferred = nullptr;
    // The argument count itself serves as "none failed", since real positions run from 0 to one
    // less.
    std::size_t failedAt = sizeof...(Args);
    [[maybe_unused]] auto readOne = [&](auto index, auto& value) {
      // Once an argument fails the rest are skipped, so ctx.error still holds the first failure
      // when the message is put together.
      if (failedAt != sizeof...(Args)) return;
      using V = std::decay_t<decltype(value)>;
      if (!Codec<V>::read(args[decltype(index)::value], value, ctx)) failedAt = decltype(index)::value;
    };
    (readOne(std::integral_constant<std::size_t, I>{}, std::get<I>(values)), ...);
    // Put back before the failure return, so the caller's context comes out the same either way.
    ctx.deferred = saved;
    // Positions are counted from 1 for the reader: failedAt 1 becomes "argument 2: ...".
    if (failedAt != sizeof...(Args)) return ctx.fail("argument " + std::to_string(failedAt + 1) + ": " + ctx.error);
    WriteContext wctx;
    wctx.registry = ctx.registry;
    if constexpr (std::is_void_v<R>) {
      (o->*fn)(std::get<I>(values)...);
      // A void function reports JSON null, so a result that was asked for is always set on
      // success.
      if (result) *result = nullptr;
    } else {
      auto r = (o->*fn)(std::get<I>(values)...);
      if (result) *result = Codec<std::decay_t<R>>::write(r, wctx);
    }
    return true;
  }
  TypeInfo& info_;
  const Registry& registry_;
};

// The values of an enumeration, widened to long so that one table type serves them all.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long>> values;
  const std::string* nameOf(long v) const;
};

struct StaticField {
  std::string address;  // "Globals.currentLevelNumber"
  std::function<bool(const Json&, ReadContext&)> read;
  std::function<Json(WriteContext&)> write;
  std::function<Referable*()> follow;
};

// Owns the descriptions. It cannot be copied, as byName_ and byIndex_ point at objects held by
// types_.
class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// Registers a component type under its design name; its static reflect() adds its fields.
  template <class T>
  TypeInfo& add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered types");
    // Uses new directly because make_unique has no access to the private constructor.
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(std::move(name), typeid(T)));
    TypeInfo& ref = *info;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      ref.factory_ = [] { return std::make_unique<T>(); };
    ref.isInstance_ = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    ref.hooks_ = hookMaskOf<T>();
    TypeBuilder<T> builder(ref, *this);
    // A type without a matching reflect() is still registered, just with empty tables.
    if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
    // Stored last, so a type cannot be found while its own reflect() runs. If the name is taken,
    // the new description is dropped and the earlier one is returned.
    return insert(std::move(info));
  }

  template <class E>
  void enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo e;
    e.name = std::move(name);
    for (auto& [n, v] : values) e.values.emplace_back(n, static_cast<long>(v));
    // Keyed by the C++ type, so registering E again replaces its table.
    enums_[typeid(E)] = std::move(e);
  }

  /// A static variable reachable by address ("Globals.gameMode").
  template <class V>
  void staticField(std::string address, V* variable) {
    // The functions below keep the bare pointer, so the variable has to live as long as the
    // registry is used.
    StaticField s;
    s.address = address;
    s.read = [variable](const Json& j, ReadContext& ctx) { return Codec<V>::read(j, *variable, ctx); };
    s.write = [variable](WriteContext& ctx) { return Codec<V>::write(*variable, ctx); };
    if constexpr (isReference<V>) s.follow = [variable] { return followOf(*variable); };
    // The address is moved only here, after the copy into s; a repeated address replaces the
    // earlier entry.
    statics_[std::move(address)] = std::move(s);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index index) const;
  const EnumInfo* enumInfo(std::type_index index) const;
  const StaticField* findStatic(std::string_view address) const;
  /// Every registered type, in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  // Held through unique_ptr so that a description keeps its address when the vector grows; the two
  // maps below depend on that.
  std::vector<std::unique_ptr<TypeInfo>> types_;
  // std::less<> allows a lookup by string_view without building a std::string first.
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byIndex_;
  std::map<std::type_index, EnumInfo> enums_;
  std::map<std::string, StaticField, std::less<>> statics_;
};

// Defined down here because it needs the complete Registry. A base that is not registered yet adds
// nothing and gives no message. The copied functions cast to B, which also fits an object of type
// T.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
  static_assert(std::is_base_of_v<B, T>);
  const TypeInfo* b = registry_.find(typeid(B));
  if (!b) return *this;
  for (const FieldInfo& f : b->fields()) this->add(f);
  // Appended without a name check, and findMethod() returns the first match. With base() called
  // first, a later method() of the same name replaces the inherited entry.
  for (const MethodInfo& m : b->methods()) info_.methods_.push_back(m);
  return *this;
}

}  // namespace engine
