#pragma once
// Handles to what the renderer owns on the GPU. A handle holds a slot and that slot's
// generation, so a handle to something destroyed is recognised rather than followed.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Tag>
struct RenderHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: never valid
  bool isValid() const { return generation != 0; }
  friend bool operator==(RenderHandle a, RenderHandle b) {
    return a.index == b.index && a.generation == b.generation;
  }
};

using MeshId = RenderHandle<struct MeshTag>;
using TextureId = RenderHandle<struct TextureTag>;
using MaterialId = RenderHandle<struct MaterialTag>;

/// Slots of T addressed by handles; destroyed slots are reused with a new generation.
template <class T, class Handle>
class HandlePool {
 public:
  Handle add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    s.alive = true;
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    return {index, s.generation};
  }

  /// nullptr for an empty or stale handle.
  T* find(Handle h) {
    if (h.index >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index];
    return s.alive && s.generation == h.generation ? &s.value : nullptr;
  }
  const T* find(Handle h) const { return const_cast<HandlePool*>(this)->find(h); }

  bool remove(Handle h) {
    if (find(h) == nullptr) return false;
    Slot& s = slots_[h.index];
    s.value = T{};
    s.alive = false;
    free_.push_back(h.index);
    return true;
  }

  std::size_t size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 0;
    bool alive = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
