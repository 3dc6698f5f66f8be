#pragma once
// Whether components are of a wanted type, found once per concrete type: the look-ups on an
// object's components (getComponent<T> and the walks over children) ask it of every component
// they pass, and a dynamic_cast that fails is the dearest answer.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class TypeKinds {
 public:
  using Test = bool (*)(const Component&);
  /// The answers for one wanted type, by concrete type slot (-1: not asked yet).
  struct Row {
    Test test;
    std::vector<signed char> known;
  };

  /// The row of T, made on first use; rows stay where they are.
  template <class T>
  Row& row() {
    return rowOf(&typeid(T), [](const Component& c) {
      if constexpr (std::is_base_of_v<T, Component>) return true;
      else return dynamic_cast<const T*>(&c) != nullptr;
    });
  }
  /// Whether the component (of that concrete type slot; below 0: not numbered) is of the row's type.
  static bool is(Row& row, const Component& c, int slot) {
    if (slot < 0) return row.test(c);
    const auto at = static_cast<std::size_t>(slot);
    if (at >= row.known.size()) row.known.resize(at + 1, -1);
    if (row.known[at] < 0) row.known[at] = row.test(c) ? 1 : 0;
    return row.known[at] != 0;
  }

 private:
  Row& rowOf(const std::type_info* key, Test test);
  std::unordered_map<const std::type_info*, std::unique_ptr<Row>> rows_;
};

}  // namespace engine
