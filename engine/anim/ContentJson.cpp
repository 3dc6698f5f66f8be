/*
 * Reads typed values out of JSON and turns the first mismatch into a message with the label and
 * the JSON pointer of the spot. The reads by key count an absent member as success; for numbers,
 * integers and booleans they pass a present one to the read by value. All of them share error_:
 * once it is set they return false without looking at the input.
 */
#include "engine/anim/ContentJson.h"

#include <cmath>

#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/JsonParse.h"

namespace engine::anim_detail {

std::string contentLabel(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
  std::error_code ec;
  auto rel = std::filesystem::relative(file, contentRoot.parent_path(), ec);
  // A file outside that folder gives a path that starts with "..", or an empty one, and is then
  // shown by its full given path.
  if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
  return rel.string();
}

std::string pointer(const std::string& at, const std::string& key) { return at + "/" + pointerSegment(key); }

std::string pointer(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

bool JsonReader::fail(const std::string& at, const std::string& message) {
  // Later failures never replace the first. The result is false in either case, so callers can
  // return it directly.
  if (error_.empty()) error_ = label_ + ": " + (at.empty() ? "/" : at) + ": " + message;
  return false;
}

bool JsonReader::isObject(const Json& j, const std::string& at) {
  if (!error_.empty()) return false;
  if (!j.is_object()) return fail(at, "expected an object, got " + jsonTypeName(j));
  return true;
}

// Also proves that the value is an object, which the reads by key rely on when they call find.
bool JsonReader::onlyKeys(const Json& object, const std::string& at, std::initializer_list<const char*> keys) {
  if (!isObject(object, at)) return false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) return fail(pointer(at, it.key()), "unknown key \"" + it.key() + "\"");
  }
  return true;
}

bool JsonReader::number(const Json& value, const std::string& at, float& out) {
  if (!error_.empty()) return false;
  if (!value.is_number()) return fail(at, "expected a number, got " + jsonTypeName(value));
  const double d = value.get<double>();
  // The range is tested on the double, before narrowing: float ends near 3.4e38, so a value such
  // as 1e39 must not reach the cast.
  if (!std::isfinite(d) || std::abs(d) > 1e30) return fail(at, "expected a finite number");
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::integer(const Json& value, const std::string& at, int& out) {
  if (!error_.empty()) return false;
  // A number stored as floating point is refused even when its value is whole.
  if (!value.is_number_integer()) return fail(at, "expected a whole number, got " + jsonTypeName(value));
  std::string error;
  return jsonInteger(value, out, error) || fail(at, error);
}

bool JsonReader::boolean(const Json& value, const std::string& at, bool& out) {
  if (!error_.empty()) return false;
  if (!value.is_boolean()) return fail(at, "expected true or false, got " + jsonTypeName(value));
  out = value.get<bool>();
  return true;
}

bool JsonReader::number(const Json& object, const std::string& at, const char* key, float& out) {
  if (!error_.empty()) return false;
  auto it = object.find(key);
  return it == object.end() || number(*it, pointer(at, key), out);
}

bool JsonReader::integer(const Json& object, const std::string& at, const char* key, int& out) {
  if (!error_.empty()) return false;
  auto it = object.find(key);
  return it == object.end() || integer(*it, pointer(at, key), out);
}

bool JsonReader::boolean(const Json& object, const std::string& at, const char* key, bool& out) {
  if (!error_.empty()) return false;
  auto it = object.find(key);
  return it == object.end() || boolean(*it, pointer(at, key), out);
}

bool JsonReader::text(const Json& object, const std::string& at, const char* key, std::string& out) {
  if (!error_.empty()) return false;
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return fail(pointer(at, key), "expected a string, got " + jsonTypeName(*it));
  out = it->get<std::string>();
  return true;
}

bool JsonReader::vector3(const Json& object, const std::string& at, const char* key, glm::vec3& out) {
  if (!error_.empty()) return false;
  auto it = object.find(key);
  if (it == object.end()) return true;
  const std::string here = pointer(at, key);
  if (!it->is_array() || it->size() != 3) return fail(here, "expected [x, y, z]");
  // Filled in a local so that a bad element leaves `out` unchanged: [1, 2, "x"] fails at element 2
  // without storing the 1 and 2.
  glm::vec3 v;
  for (std::size_t i = 0; i < 3; ++i)
    if (!number((*it)[i], pointer(here, i), v[static_cast<int>(i)])) return false;
  out = v;
  return true;
}

}  // namespace engine::anim_detail
