#pragma once
// Reading a stored value as the type a reader asks for, whatever type it was written with.
#include <optional>

#include "engine/store/StoreValue.h"

namespace engine {

/// An int, a whole real in the int range, or a text that holds such a number (e.g. "12345").
std::optional<int> storeValueAsInt(const StoreValue& value);
/// A real, an int, or a text that holds a finite number in the float range.
std::optional<float> storeValueAsFloat(const StoreValue& value);

}  // namespace engine
