#include "engine/reflect/JsonParse.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// Walks the text as the parser reads it, keeping the JSON pointer of the value being read, and
// stops at the first level past the limit. Builds nothing, so depth costs only this small stack.
class ShapeCheck final : public Json::json_sax_t {
 public:
  explicit ShapeCheck(int maxDepth) : maxDepth_(maxDepth) {}

  const std::string& problem() const { return problem_; }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string& lastToken, const Json::exception& e) override {
    // A number the parser could not hold is a new value of its container: count it, so the
    // pointer names it rather than the value before it.
    if (e.id == 406) {
      value();
      problem_ = pointer() + ": number too big for a double: " + excerpt(lastToken, 24);
      return false;
    }
    const std::string what = e.what();
    const auto cut = what.find("] ");
    problem_ = "not valid JSON at " + pointer() + ": " +
               excerpt(cut == std::string::npos ? what : what.substr(cut + 2), 160);
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    std::size_t count = 0;
    std::string key;
  };

  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }
  bool open(bool array) {
    value();
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      problem_ = pointer() + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    frames_.push_back(Frame{array, 0, {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  std::string pointer() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.array && f.count > 0) p += "/" + std::to_string(f.count - 1);
      else if (!f.array && !f.key.empty()) p += "/" + excerpt(pointerSegment(f.key), 40);
    }
    return p.empty() ? "/" : excerpt(p, 120);
  }

  int maxDepth_;
  std::vector<Frame> frames_;
  std::string problem_;
};

std::string tooBig(const std::string& label, std::uintmax_t size, const JsonLimits& limits) {
  return label + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(limits.maxBytes) +
         " a JSON file may hold";
}

}  // namespace

std::string excerpt(const std::string& text, std::size_t max) {
  if (text.size() <= max) return text;
  std::size_t cut = max;
  // Never split a UTF-8 sequence: the message may be written as JSON later.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "… (" + std::to_string(text.size()) + " characters)";
}

std::string pointerSegment(const std::string& key) {
  std::string s;
  for (char c : key) {
    if (c == '~') s += "~0";
    else if (c == '/') s += "~1";
    else s += c;
  }
  return s;
}

bool parseJson(const std::string& text, const std::string& label, Json& out, std::string& error,
               const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = tooBig(label, text.size(), limits);
    return false;
  }
  ShapeCheck check(limits.maxDepth);
  if (!Json::sax_parse(text, &check)) {
    error = label + ": " + check.problem();
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::exception& e) {
    // The walk above accepts only what the parser accepts; this is the library's word if not.
    error = label + ": not valid JSON: " + excerpt(e.what(), 160);
    return false;
  }
}

bool readJsonFile(const std::filesystem::path& file, const std::string& label, Json& out, std::string& error,
                  const JsonLimits& limits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > limits.maxBytes) {
    error = tooBig(label, size, limits);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = label + ": cannot be read";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return parseJson(s.str(), label, out, error, limits);
}

}  // namespace engine
