#pragma once
// What a value reader and writer need beyond the value: the registry (enumerations, types), the
// asset catalog, and how references are resolved and written.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

class Registry;
class AssetCatalog;
class GameObject;
class Component;
class Referable;

/// Where a reference points: an object, or one component of it.
struct RefTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

struct ReadContext {
  const Registry* registry = nullptr;
  const AssetCatalog* assets = nullptr;
  /// The object whose component is being read (bindings without a target call it).
  GameObject* self = nullptr;
  /// Turns a reference value (a path, or whatever the writer produced) into its target.
  std::function<bool(const Json& value, RefTarget& out, std::string& error)> resolve;
  /// Scene files resolve references after every object exists; this collects them.
  std::vector<std::function<bool(std::string& error)>>* deferred = nullptr;
  /// The message of the last refused value.
  std::string error;

  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }
};

struct WriteContext {
  const Registry* registry = nullptr;
  /// Turns a reference into a value; the default writes the object's path.
  std::function<Json(const Referable* target)> encode;
};

}  // namespace engine
