#pragma once
// Addresses of values for scenarios and tools:
//   "Type.field"                 the first component of that type on an active object
//   "Some/Object/Path:Type.field" a component of one object
//   "Globals.currentLevelNumber" a static field
//   "Some/Object/Path.activeSelf" an object
// and reference fields may be followed: "UIController.ammoText.text".
// Every object has activeSelf, activeInHierarchy, name, tag, layer, position, rotation,
// localPosition, localRotation, localScale; every component has enabled.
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
};

/// False (with the reason) when the address does not resolve now.
bool resolveAddress(World& world, const std::string& address, Resolved& out, std::string& error);

/// A component for "Type.operation" / "Path:Type.operation" calls, with the operation's name.
bool resolveCallTarget(World& world, const std::string& address, Component*& component, std::string& operation,
                       std::string& error);

}  // namespace engine
