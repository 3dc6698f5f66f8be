// NavMeshCache.cpp: the mesh as bytes and as a cache file keyed by a hash of its inputs.
// Layout (little-endian): magic "FFNAVMSH", format version, Detour version, input hash,
// the settings, the Detour tile (size, bytes), then an FNV-1a checksum of all that precedes it.
// Detour trusts its tile bytes blindly: the checksum catches damage, and the tile check in
// fromTileData catches a tile crafted with a good checksum.
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshDetour.h"

namespace engine {
namespace {

// Spelled as single characters so that sizeof kMagic is 8, with no terminating zero; serialize and
// deserialize both rely on that size.
constexpr char kMagic[8] = {'F', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Goes into the file header and into inputHash. Raise it whenever the layout or the order in
// settingFields changes, or old files would be read with their fields in the wrong places.
constexpr std::uint32_t kFormatVersion = 1;
// 256 MiB. load compares the file's size with this before it allocates a buffer of that size.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// 64-bit FNV-1a: xor a byte in, then multiply, so the order of the bytes matters. It serves both
// the file checksum and the hash of the build inputs.
class Fnv1a {
 public:
  void bytes(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= data[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Feeds the lowest byte first whatever the machine's byte order: 0x01020304 goes in as 04, 03,
  // 02, 01.
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = static_cast<std::uint8_t>(v >> (8 * i));
      bytes(&b, 1);
    }
  }
  // Hashes the bit pattern, not the value, so 0.0f and -0.0f count as different inputs although
  // they compare equal.
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
  Fnv1a h;
  h.bytes(bytes.data(), bytes.size());
  return h.value();
}

/// The settings in a fixed order: hashed and stored the same way.
std::vector<float*> settingFields(NavMeshSettings& s) {
  // The pointers lead into s, so they must not outlive it. They are non-const because deserialize
  // writes through them; callers with const settings pass a copy.
  return {&s.agentRadius, &s.agentHeight, &s.agentClimb,    &s.agentMaxSlope,
          &s.cellSize,    &s.cellHeight,  &s.maxEdgeLength, &s.minRegionArea};
}

class Writer {
 public:
  // Appends the bytes as they lie in memory. Numbers of the header go through u32 and u64 instead,
  // which fix the byte order.
  void raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void u64(std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v));
    u32(static_cast<std::uint32_t>(v >> 32));
  }
  std::vector<std::uint8_t> out;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool raw(void* data, std::size_t size) {
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size could. A
    // refused read leaves both the position and the destination as they were.
    if (size > bytes_.size() - at_) return false;
    std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool u32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!raw(b, 4)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
    return true;
  }
  // On failure v is untouched, but the position may already be past the low half.
  bool u64(std::uint64_t& v) {
    std::uint32_t lo = 0, hi = 0;
    if (!u32(lo) || !u32(hi)) return false;
    v = lo | (static_cast<std::uint64_t>(hi) << 32);
    return true;
  }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

NavCacheLoad refuse(NavCacheStatus status, std::string why) {
  NavCacheLoad result;
  result.status = status;
  result.error = std::move(why);
  return result;
}

}  // namespace

std::uint64_t NavMesh::inputHash(const std::vector<glm::vec3>& vertices,
                                 const std::vector<std::uint32_t>& indices,
                                 const NavMeshSettings& settings) {
  Fnv1a h;
  h.u32(kFormatVersion);
  h.u32(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  // The counts are hashed ahead of the elements so that the boundary between vertices and indices
  // is part of the hash, not just the run of values.
  h.u32(static_cast<std::uint32_t>(vertices.size()));
  for (const glm::vec3& v : vertices) {
    h.f32(v.x);
    h.f32(v.y);
    h.f32(v.z);
  }
  h.u32(static_cast<std::uint32_t>(indices.size()));
  for (std::uint32_t i : indices) h.u32(i);
  NavMeshSettings copy = settings;
  for (float* field : settingFields(copy)) h.f32(*field);
  return h.value();
}

std::vector<std::uint8_t> NavMesh::serialize(std::uint64_t hash) const {
  // The cast to const picks Detour's public getTile; the non-const overload is private. The whole
  // mesh is expected in tile 0, the only one stored.
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*detour_->mesh).getTile(0);
  Writer w;
  w.raw(kMagic, sizeof kMagic);
  w.u32(kFormatVersion);
  w.u32(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  w.u64(hash);
  NavMeshSettings copy = detour_->settings;
  for (float* field : settingFields(copy)) w.u32(std::bit_cast<std::uint32_t>(*field));
  // Without a tile the size is 0, which deserialize refuses. The header up to and including this
  // size takes 8 + 4 + 4 + 8 + 32 + 4 = 60 bytes, so a 1000-byte tile makes a file of 1068 with
  // the checksum.
  const std::uint32_t size = tile ? static_cast<std::uint32_t>(tile->dataSize) : 0;
  w.u32(size);
  if (size > 0) w.raw(tile->data, size);
  // The argument is computed before u64 appends anything, so the checksum covers all bytes but its
  // own.
  w.u64(checksum(w.out));
  // A member of a local is not moved implicitly on return; without std::move the whole buffer
  // would be copied.
  return std::move(w.out);
}

NavCacheLoad NavMesh::deserialize(std::span<const std::uint8_t> bytes,
                                  std::uint64_t expectedHash) {
  Reader r(bytes);
  char magic[sizeof kMagic];
  if (!r.raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
    return refuse(NavCacheStatus::Corrupt, "not a navigation cache (bad magic)");
  std::uint32_t format = 0, detourVersion = 0;
  if (!r.u32(format) || !r.u32(detourVersion))
    return refuse(NavCacheStatus::Corrupt, "truncated header");
  // Tested ahead of the checksum, since another format may place its checksum elsewhere: such a
  // file is Stale, not Corrupt, and load does not warn about it.
  if (format != kFormatVersion || detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION))
    return refuse(NavCacheStatus::Stale, "written in format " + std::to_string(format) +
                                             " for Detour " + std::to_string(detourVersion));
  // 16 bytes have been read here, so at least 24 must exist. This also makes first and last below
  // valid, as they are undefined on a span shorter than asked for.
  if (bytes.size() < r.offset() + 8)
    return refuse(NavCacheStatus::Corrupt, "truncated");
  const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 8);
  Reader tail(bytes.last(8));
  std::uint64_t stored = 0;
  // Cannot fail: tail spans exactly the 8 bytes it reads.
  tail.u64(stored);
  if (checksum(body) != stored) return refuse(NavCacheStatus::Corrupt, "checksum mismatch");

  std::uint64_t hash = 0;
  NavMeshSettings settings;
  // From here ok gathers the failures and is tested once after the size; after a failed read the
  // remaining fields are set to 0.
  bool ok = r.u64(hash);
  for (float* field : settingFields(settings)) {
    std::uint32_t bits = 0;
    ok = ok && r.u32(bits);
    *field = std::bit_cast<float>(bits);
  }
  std::uint32_t size = 0;
  ok = ok && r.u32(size);
  if (!ok) return refuse(NavCacheStatus::Corrupt, "truncated header");
  // The checksum has already matched, so a difference here means an intact file made from other
  // geometry or settings.
  if (hash != expectedHash) return refuse(NavCacheStatus::Stale, "built from other inputs");
  if (std::string problem = describeSettingsProblem(settings); !problem.empty())
    return refuse(NavCacheStatus::Corrupt, problem);
  // left() still counts the 8 checksum bytes. The test for fewer than 8 must come first, or the
  // subtraction would wrap. In a 1068-byte file 1008 are left, so size must be 1000.
  if (size == 0 || r.left() < 8 || size != r.left() - 8)
    return refuse(NavCacheStatus::Corrupt, "tile size does not match the file");

  // Taken from Detour's allocator because a dtNavMesh that owns its tile data releases it with
  // dtFree; memory from new or a vector would not do.
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data) return refuse(NavCacheStatus::Corrupt, "out of memory");
  r.raw(data, size);
  NavMeshResult made = fromTileData(data, static_cast<int>(size), settings);
  if (!made) return refuse(NavCacheStatus::Corrupt, made.error);
  NavCacheLoad result;
  result.mesh = std::move(made.mesh);
  result.status = NavCacheStatus::Loaded;
  return result;
}

bool NavMesh::save(const std::string& path, std::uint64_t hash) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target(path);
  // A failure here is not tested: if the directory is missing, opening the temporary file fails
  // and is reported below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  // Write beside and rename, so a crash mid-write never leaves a half file under the real name.
  const fs::path temporary = target.string() + ".tmp";
  const std::vector<std::uint8_t> bytes = serialize(hash);
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      logWarning("navigation cache " + path + ": could not write " + temporary.string());
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    // Logged before the remove, which reuses error and would overwrite the reason.
    logWarning("navigation cache " + path + ": could not replace it (" + error.message() + ")");
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

NavCacheLoad NavMesh::load(const std::string& path, std::uint64_t expectedHash) {
  namespace fs = std::filesystem;
  std::error_code error;
  // exists also gives false when the path cannot be queried, so that case is reported as Missing
  // too.
  if (!fs::exists(path, error)) return refuse(NavCacheStatus::Missing, "no file " + path);
  const auto size = fs::file_size(path, error);
  NavCacheLoad result;
  if (error || size > kMaxFileBytes) {
    result = refuse(NavCacheStatus::Corrupt, error ? error.message() : "file too large");
  } else {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    // Sets the fail state if the file yields fewer bytes than file_size promised, for example
    // because it shrank in between.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    result = in ? deserialize(bytes, expectedHash)
                : refuse(NavCacheStatus::Corrupt, "could not read the file");
  }
  // Missing and Stale are ordinary reasons to build again and stay silent; only damage is logged.
  if (result.status == NavCacheStatus::Corrupt)
    logWarning("navigation cache " + path + " is damaged (" + result.error + "); rebuild it");
  return result;
}

NavMeshResult NavMesh::loadOrBuild(const std::string& cachePath,
                                   const std::vector<glm::vec3>& vertices,
                                   const std::vector<std::uint32_t>& indices,
                                   const NavMeshSettings& settings) {
  const std::uint64_t hash = inputHash(vertices, indices, settings);
  if (!cachePath.empty()) {
    NavCacheLoad cached = load(cachePath, hash);
    if (cached.mesh) return {std::move(cached.mesh), {}, true};
  }
  NavMeshResult built = build(vertices, indices, settings);
  // Replaces a cache that was missing, stale or damaged. The result of save is ignored because
  // save logs its own failures and the built mesh is usable without a file.
  if (built && !cachePath.empty()) built.mesh->save(cachePath, hash);
  return built;
}

}  // namespace engine
