#pragma once
// Addresses of values for scenarios and tools:
//   "Type.field"                 the first component of that type on an active object
//   "Some/Object/Path:Type.field" a component of one object
//   "Globals.currentLevelNumber" a static field
//   "Some/Object/Path.activeSelf" an object
// and reference fields may be followed: "UIController.ammoText.text".
// Every object has activeSelf, activeInHierarchy, name, tag, layer, position, rotation,
// localPosition, localRotation, localScale; every component has enabled.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

class World;
class GameObject;
class Component;

struct Resolved {
  std::function<Json()> get;
  /// Null for values that cannot be written.
  std::function<bool(const Json&, std::string& error)> set;
  /// What the address names when it ends on a reference, an object or a component.
  GameObject* object = nullptr;
  Component* component = nullptr;
  /// The way here went through a reference that any frame may point elsewhere.
  bool followsReference = false;
};

/// False (with the reason) when the address does not resolve now.
bool resolveAddress(World& world, const std::string& address, Resolved& out, std::string& error);

/// An address looked at frame after frame (a scenario's "until"): resolved once, and again only
/// when the world's objects changed since (every time when it goes through a reference or did
/// not resolve).
class CachedAddress {
 public:
  CachedAddress(World& world, std::string address) : world_(world), address_(std::move(address)) {}
  /// Null (with the reason) when the address does not resolve now.
  const Resolved* resolve(std::string& error);
  /// How many times the address was looked up in the world.
  int lookups() const { return lookups_; }

 private:
  World& world_;
  std::string address_;
  Resolved resolved_;
  bool ok_ = false;
  std::string error_;
  std::uint64_t version_ = 0;
  int lookups_ = 0;
};

/// A component for "Type.operation" / "Path:Type.operation" calls, with the operation's name.
bool resolveCallTarget(World& world, const std::string& address, Component*& component, std::string& operation,
                       std::string& error);

}  // namespace engine
