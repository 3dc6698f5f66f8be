#pragma once
// Owns objects in slots addressed by index + generation, so a stale handle resolves to nothing
// instead of to whatever reused the slot.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Id>
class SlotMap {
 public:
  /// Reserves a slot; fill it with place() before anything resolves the id.
  Id allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    return Id{index, slots_[index].generation};
  }

  void place(Id id, std::unique_ptr<T> item) { slots_[id.index].item = std::move(item); }

  T* get(Id id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item.get() : nullptr;
  }

  /// Destroys the object; the slot's id goes stale at once, before the destructor runs.
  void erase(Id id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    std::unique_ptr<T> doomed = std::move(slot.item);
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    doomed.reset();
  }

  /// Ids of every live object, in slot order (a copy: the caller may erase while walking it).
  std::vector<Id> ids() const {
    std::vector<Id> out;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].item) out.push_back(Id{i, slots_[i].generation});
    return out;
  }

  template <class F>
  void forEach(F&& f) const {
    for (const Slot& slot : slots_)
      if (slot.item) f(*slot.item);
  }

 private:
  struct Slot {
    std::unique_ptr<T> item;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
