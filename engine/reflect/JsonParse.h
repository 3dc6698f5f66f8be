#pragma once
// The one way the engine turns text into JSON. Every reader recurses once per level of its
// document and the library throws on numbers no double holds, so the text is first walked
// without building anything: too big, nested too deep or a number out of range is refused with
// one line naming the file and the JSON pointer, before a reader sees it.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

struct JsonLimits {
  /// Far deeper than any content (about 20), shallow enough for every reader's recursion.
  int maxDepth = 128;
  std::size_t maxBytes = std::size_t{64} << 20;
};

/// Parses text; false with "label: /json/pointer: message" (syntax errors read
/// "label: not valid JSON at /json/pointer: message").
bool parseJson(const std::string& text, const std::string& label, Json& out, std::string& error,
               const JsonLimits& limits = {});

/// Reads and parses a whole file; "label: cannot be read" when it cannot be opened.
bool readJsonFile(const std::filesystem::path& file, const std::string& label, Json& out, std::string& error,
                  const JsonLimits& limits = {});

/// A piece of text short enough for a one-line message: the head of a long text and its length.
std::string excerpt(const std::string& text, std::size_t max = 60);

/// The JSON pointer segment of an object key ("~" and "/" escaped).
std::string pointerSegment(const std::string& key);

}  // namespace engine
