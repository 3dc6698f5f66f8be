#pragma once
// Inputs that once stopped the game, made in code rather than kept as huge files.
#include <filesystem>
#include <fstream>
#include <string>

namespace fieldfire_test {

/// open, n times, then inner, then close n times: `{"a": ` 100,000 deep and the like.
inline std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
  std::string s;
  s.reserve((open.size() + close.size()) * n + inner.size());
  for (int i = 0; i < n; ++i) s += open;
  s += inner;
  for (int i = 0; i < n; ++i) s += close;
  return s;
}

/// A whole number of n digits: far beyond what a double holds.
inline std::string hugeInteger(int n = 100000) { return std::string(n, '7'); }

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace fieldfire_test
