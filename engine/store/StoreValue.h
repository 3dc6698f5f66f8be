#pragma once
// What one key of the key-value store holds.
#include <string>
#include <variant>

namespace engine {

/// A stored value keeps the type it was last written with.
using StoreValue = std::variant<int, float, std::string>;

/// "int", "float" or "string": how a value's type is named in logs and printouts.
inline const char* storeTypeName(const StoreValue& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  return names[value.index()];
}

}  // namespace engine
