#pragma once
// The base of every behaviour. The world calls the hooks; a component overrides those it needs.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Routine;
class RoutineHandle;
class Collider;
struct Collision;

/// Which hooks a component type overrides, so the world calls only those.
enum HookBit : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};

class Component : public Referable {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  /// The registered type, or null for types the registry does not know.
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  /// The world's number for this component's concrete type (-1 before it is attached).
  int typeSlot() const { return typeSlot_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroying() const { return destroying_; }

  // Hooks. Public so the world can tell which ones a type overrides; game code never calls them.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onQuit() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}

  // Routines owned by this component.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Delayed calls of registered operations by name, in scaled time.
  void invoke(const std::string& operation, float delay);
  void invokeRepeating(const std::string& operation, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(const std::string& operation);
  bool isInvoking() const;
  bool isInvoking(const std::string& operation) const;

 private:
  friend class GameObject;
  friend class World;
  friend class TypeLists;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  int typeSlot_ = -1;  // the world's number for this concrete type (look-ups)
  std::uint64_t sequence_ = 0;
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableHookRan_ = false;  // onEnable ran and onDisable has not yet
  bool destroying_ = false;
  bool listedAll_ = false;     // in the world's type lists (TypeLists)
  bool listedActive_ = false;  // ... and among those on active objects
};

/// The hooks T overrides: a type that does not declare onUpdate still names Component's.
template <class T>
constexpr unsigned hookMaskOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  return m;
}

}  // namespace engine
