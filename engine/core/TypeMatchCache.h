#pragma once
// Remembers whether components of one concrete type are of a wanted type, so a scan over every
// component of a world asks the language's cast (which compares type names) once per pair of
// types instead of once per component.
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

class TypeMatchCache {
 public:
  /// Whether `c`'s concrete type is, or derives from, T.
  template <class T, class Base>
  bool is(const Base& c) {
    const Key key{&typeid(T), &typeid(c)};
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    const bool match = dynamic_cast<const T*>(&c) != nullptr;
    known_.emplace(key, match);
    return match;
  }

 private:
  using Key = std::pair<const std::type_info*, const std::type_info*>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      // The addresses only: hashing a type's name would cost what this saves.
      const std::size_t a = std::hash<const void*>()(k.first), b = std::hash<const void*>()(k.second);
      return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
  };
  std::unordered_map<Key, bool, KeyHash> known_;
};

}  // namespace engine
