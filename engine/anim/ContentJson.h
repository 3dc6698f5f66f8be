#pragma once
// Reading the animation layer's content files. Messages take the form every content reader of
// the engine uses, "file: /json/pointer: message", so a broken file is found at once.
#include <filesystem>
#include <initializer_list>
#include <string>

#include <glm/vec3.hpp>

#include "engine/reflect/Json.h"

namespace engine::anim_detail {

/// The file's path as a message shows it: relative to the folder above the content root.
std::string contentLabel(const std::filesystem::path& file, const std::filesystem::path& contentRoot);

/// JSON pointer of a member or an element below `at`.
std::string pointer(const std::string& at, const std::string& key);
std::string pointer(const std::string& at, std::size_t index);

/// Typed reads of one document. The first failure is kept; every read returns false after it,
/// so callers can chain reads and look at error() once.
class JsonReader {
 public:
  explicit JsonReader(std::string label) : label_(std::move(label)) {}

  bool fail(const std::string& at, const std::string& message);
  const std::string& error() const { return error_; }

  /// Refuses keys outside the list: a misspelt key would otherwise be silently ignored.
  bool onlyKeys(const Json& object, const std::string& at, std::initializer_list<const char*> keys);
  bool isObject(const Json& j, const std::string& at);

  // Optional members: an absent key leaves `out` unchanged.
  bool number(const Json& object, const std::string& at, const char* key, float& out);
  bool integer(const Json& object, const std::string& at, const char* key, int& out);
  bool boolean(const Json& object, const std::string& at, const char* key, bool& out);
  bool text(const Json& object, const std::string& at, const char* key, std::string& out);
  bool vector3(const Json& object, const std::string& at, const char* key, glm::vec3& out);

  // The value itself (for members whose type depends on something else).
  bool number(const Json& value, const std::string& at, float& out);
  bool integer(const Json& value, const std::string& at, int& out);
  bool boolean(const Json& value, const std::string& at, bool& out);

 private:
  std::string label_;
  std::string error_;
};

}  // namespace engine::anim_detail
