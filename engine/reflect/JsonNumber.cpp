/*
 * Words the messages for refused JSON values: what kind of value was found, or which bounds it
 * broke.
 */
#include "engine/reflect/JsonNumber.h"

#include <sstream>

namespace engine {

std::string jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    // Signed and unsigned differ only in storage, so both read the same.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

std::string outOfRange(const Json& j, const std::string& lo, const std::string& hi) {
  return j.dump() + " is out of range " + lo + "…" + hi;
}

std::string outOfRange(const Json& j, double top) {
  // A stream prints six significant digits, giving 3.40282e+38 where std::to_string would spell
  // out every digit.
  std::ostringstream bound;
  bound << top;
  return outOfRange(j, "-" + bound.str(), bound.str());
}

}  // namespace engine
