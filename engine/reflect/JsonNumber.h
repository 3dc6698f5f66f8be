#pragma once
// Numbers out of JSON into the C++ type that keeps them, refused rather than wrapped: the
// library hands 4294967297 to an int as 1, an unsigned of 2^63 or more to a long long as a
// negative, and 1e39 to a float as infinity. Every reader narrows through these.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/reflect/Json.h"

namespace engine {

/// "expected a whole number" and the like: what a message says the value was.
std::string jsonTypeName(const Json& j);
/// "4294967297 is out of range -2147483648…2147483647".
std::string outOfRange(const Json& j, const std::string& lo, const std::string& hi);
/// "1e+39 is out of range -3.40282e+38…3.40282e+38".
std::string outOfRange(const Json& j, double top);

/// The whole number j holds (an integer, or a real without a fraction) when T can hold it.
template <class T>
bool jsonInteger(const Json& j, T& out, std::string& error) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  bool fits = false;
  if (j.is_number_unsigned()) {
    const auto u = j.get<Json::number_unsigned_t>();
    fits = std::in_range<T>(u);
    if (fits) out = static_cast<T>(u);
  } else if (j.is_number_integer()) {
    const auto x = j.get<Json::number_integer_t>();
    fits = std::in_range<T>(x);
    if (fits) out = static_cast<T>(x);
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) {
      error = "expected a whole number, got " + jsonTypeName(j);
      return false;
    }
    // The bounds are powers of two (or 0), so both are exact doubles.
    fits = d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits);
    if (fits) out = static_cast<T>(d);
  } else {
    error = "expected a whole number, got " + jsonTypeName(j);
    return false;
  }
  if (!fits) error = outOfRange(j, std::to_string(Limits::min()), std::to_string(Limits::max()));
  return fits;
}

/// The finite number j holds when T holds it without turning into infinity.
template <class T>
bool jsonReal(const Json& j, T& out, std::string& error) {
  static_assert(std::is_floating_point_v<T>);
  if (!j.is_number()) {
    error = "expected a number, got " + jsonTypeName(j);
    return false;
  }
  const double d = j.get<double>();
  if (!std::isfinite(d)) {
    error = "expected a finite number";
    return false;
  }
  constexpr double top = static_cast<double>(std::numeric_limits<T>::max());
  if (std::abs(d) > top) {
    error = outOfRange(j, top);
    return false;
  }
  out = static_cast<T>(d);
  return true;
}

}  // namespace engine
