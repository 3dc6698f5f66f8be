/*
 * Converts a stored int, float or text to the type a caller wants, and returns an empty result
 * when the value does not fit. Ints are exact: a real with a fraction is refused, not rounded.
 * Text is parsed from first character to last, and both readers share the same real-number parser.
 */
#include "engine/store/StoreValueRead.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// NaN fails both comparisons, so the negated range test refuses it too.
std::optional<int> wholeInt(double v) {
  // The range test comes first: converting a double outside the int range is undefined.
  if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return std::nullopt;
  if (std::trunc(v) != v) return std::nullopt;
  return static_cast<int>(v);
}

// The whole text must be the number: "12 apples" or " 12" is not one.
std::optional<double> textNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<int> storeValueAsInt(const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return wholeInt(*f);
  const std::string& text = std::get<std::string>(value);
  long long whole = 0;
  const char* end = text.data() + text.size();
  // Plain integers are settled here. "12.0" or "1e3" stops early at the '.' or 'e', so it goes on
  // to the real parser and gives 12 or 1000.
  if (const auto [stop, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && stop == end) {
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(whole);
  }
  const std::optional<double> number = textNumber(text);
  return number ? wholeInt(*number) : std::nullopt;
}

std::optional<float> storeValueAsFloat(const StoreValue& value) {
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  const std::optional<double> number = textNumber(std::get<std::string>(value));
  // The range is tested before narrowing, because converting a double beyond the float range is
  // undefined.
  if (!number || std::fabs(*number) > FLT_MAX) return std::nullopt;
  return static_cast<float>(*number);
}

}  // namespace engine
