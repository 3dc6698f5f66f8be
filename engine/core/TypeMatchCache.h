#pragma once
// Remembers whether components of one concrete type are of a wanted type, so a scan over every
// component of a world asks the language's cast (which compares type names) once per pair of
// types instead of once per component. Each concrete type gets a small number (its slot) when
// its first component joins the world; a wanted type has a row of answers indexed by slot.
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class TypeMatchCache {
 public:
  /// The slot of a concrete type, given out in order of first sight.
  int slotOf(const std::type_info& concrete) {
    return slots_.try_emplace(&concrete, static_cast<int>(slots_.size())).first->second;
  }

  /// The answers for one wanted type: -1 not asked yet, 0 no, 1 yes.
  using Row = std::vector<signed char>;
  Row& row(const std::type_info& wanted) { return rows_[&wanted]; }

  /// Whether `c` (whose concrete type has `slot`, -1 for none) is, or derives from, T.
  template <class T, class Base>
  static bool is(Row& row, int slot, const Base& c) {
    if (slot < 0) return dynamic_cast<const T*>(&c) != nullptr;
    if (slot >= static_cast<int>(row.size())) row.resize(slot + 1, -1);
    if (row[slot] < 0) row[slot] = dynamic_cast<const T*>(&c) != nullptr ? 1 : 0;
    return row[slot] == 1;
  }

 private:
  // Keyed by the type's address: hashing its name would cost what this saves.
  std::unordered_map<const std::type_info*, int> slots_;
  std::unordered_map<const std::type_info*, Row> rows_;
};

}  // namespace engine
