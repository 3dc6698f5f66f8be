#include "engine/app/BuildId.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#ifndef FIELDFIRE_BUILD_ID
#define FIELDFIRE_BUILD_ID "fieldfire-unversioned"
#endif

namespace engine {
namespace {

// The program's own bytes, hashed: the commit alone would not tell apart two builds of changed,
// uncommitted code, and a replay must never play on a program that simulates differently.
std::string programHash() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  if (!in) return {};
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      h ^= static_cast<unsigned char>(buf[i]);
      h *= 1099511628211ULL;
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(hex, 12);
}

}  // namespace

const char* buildId() {
  static const std::string id = [] {
    const std::string hash = programHash();
    return hash.empty() ? std::string(FIELDFIRE_BUILD_ID) : std::string(FIELDFIRE_BUILD_ID) + "-" + hash;
  }();
  return id.c_str();
}

}  // namespace engine
