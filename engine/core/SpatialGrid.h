#pragma once
// A uniform grid of square cells on the ground plane (x, z) holding small numbers (an agent's
// slot, an NPC's place in a list), so "who is near here" looks at a few cells instead of at
// everybody. Height is ignored: callers check it on what the grid hands them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class SpatialGrid {
 public:
  explicit SpatialGrid(float cellSize = 4.0f) { clear(cellSize); }

  void clear(float cellSize) {
    cell_ = cellSize > 1e-3f && std::isfinite(cellSize) ? cellSize : 1.0f;
    // Cells keep their storage from one filling to the next, unless the crowd spread far.
    if (cells_.size() > 4096) cells_.clear();
    for (auto& [key, ids] : cells_) ids.clear();
    empty_ = true;
  }
  float cellSize() const { return cell_; }

  void insert(std::uint32_t id, const glm::vec3& p) {
    const std::int32_t x = cellOf(p.x), z = cellOf(p.z);
    cells_[keyOf(x, z)].push_back(id);
    if (empty_) {
      minX_ = maxX_ = x;
      minZ_ = maxZ_ = z;
      empty_ = false;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minZ_ = std::min(minZ_, z);
    maxZ_ = std::max(maxZ_, z);
  }
  void remove(std::uint32_t id, const glm::vec3& p) {
    auto it = cells_.find(keyOf(cellOf(p.x), cellOf(p.z)));
    if (it == cells_.end()) return;
    auto& ids = it->second;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) {
        ids[i] = ids.back();
        ids.pop_back();
        return;
      }
  }
  /// Moves an entry filed at `from` to `to` (nothing to do when both lie in one cell).
  void move(std::uint32_t id, const glm::vec3& from, const glm::vec3& to) {
    if (cellOf(from.x) == cellOf(to.x) && cellOf(from.z) == cellOf(to.z)) return;
    remove(id, from);
    insert(id, to);
  }

  /// Calls f(id) for every entry in the cells the square of half-width `reach` round p touches
  /// (a superset of those within reach).
  template <class F>
  void near(const glm::vec3& p, float reach, F&& f) const {
    const std::int32_t x0 = cellOf(p.x - reach), x1 = cellOf(p.x + reach);
    const std::int32_t z0 = cellOf(p.z - reach), z1 = cellOf(p.z + reach);
    for (std::int32_t x = x0; x <= x1; ++x)
      for (std::int32_t z = z0; z <= z1; ++z)
        if (auto it = cells_.find(keyOf(x, z)); it != cells_.end())
          for (std::uint32_t id : it->second) f(id);
  }

  /// Calls f(id) ring by ring of cells round p's cell, nearest ring first, while
  /// keepGoing(ringDistance) holds: ringDistance is no more than the ground distance from p to
  /// anything in that ring or beyond, so a nearest search stops once it passes its best.
  template <class F, class K>
  void rings(const glm::vec3& p, F&& f, K&& keepGoing) const {
    if (empty_) return;
    const std::int32_t cx = cellOf(p.x), cz = cellOf(p.z);
    // Beyond the farthest filled cell there is nothing to look at.
    const std::int32_t last = std::max({std::abs(cx - minX_), std::abs(cx - maxX_), std::abs(cz - minZ_),
                                        std::abs(cz - maxZ_)});
    auto visit = [&](std::int32_t x, std::int32_t z) {
      if (auto it = cells_.find(keyOf(x, z)); it != cells_.end())
        for (std::uint32_t id : it->second) f(id);
    };
    for (std::int32_t r = 0; r <= last; ++r) {
      if (!keepGoing(r == 0 ? 0.0f : static_cast<float>(r - 1) * cell_)) return;
      if (r == 0) {
        visit(cx, cz);
        continue;
      }
      for (std::int32_t x = cx - r; x <= cx + r; ++x) {
        visit(x, cz - r);
        visit(x, cz + r);
      }
      for (std::int32_t z = cz - r + 1; z <= cz + r - 1; ++z) {
        visit(cx - r, z);
        visit(cx + r, z);
      }
    }
  }

 private:
  std::int32_t cellOf(float v) const {
    const float c = std::floor(v / cell_);
    return static_cast<std::int32_t>(std::fmax(std::fmin(c, 1e8f), -1e8f));
  }
  static std::uint64_t keyOf(std::int32_t x, std::int32_t z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }

  float cell_ = 4.0f;
  bool empty_ = true;
  std::int32_t minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;  // the filled cells lie within
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace engine
