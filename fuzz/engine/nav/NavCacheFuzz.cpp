// The navigation cache reader. A random byte change fails the cache's checksum long before it
// reaches Detour, so the input is stamped as a fresh cache would be (its own input hash
// expected, the checksum recomputed): the mutations land on the header and tile Detour reads.
// A mesh that loads is queried too, since queries walk the tile's polygons and links.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace {

// The cache file's trailer: FNV-1a over everything before it.
std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::uint64_t u64At(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

constexpr std::size_t kHashOffset = 16;  // after the magic, the format and the Detour version

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  std::vector<std::uint8_t> bytes(data, data + size);
  std::uint64_t expected = 0;
  if (bytes.size() >= kHashOffset + 16) {
    expected = u64At(bytes.data() + kHashOffset);
    const std::uint64_t sum = fnv1a(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  }
  engine::NavCacheLoad loaded = engine::NavMesh::deserialize(bytes, expected);
  if (loaded.mesh) {
    loaded.mesh->samplePosition(glm::vec3(0, 0, 0), 50);
    loaded.mesh->findPath(glm::vec3(-20, 0, -20), glm::vec3(20, 0, 20));
  }
  return 0;
}
