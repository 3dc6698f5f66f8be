#pragma once
// The world's live lists of components by wanted type, so "every component of type T" costs what
// its answer holds instead of a walk over every object of the loaded scenes. A wanted type (a
// C++ type, or a registered type looked up by name) gets its list on first use, filled by one
// walk; from then on the world tells the lists about every component that joins or leaves a
// scene, is shown or hidden with its object, or is destroyed. Each list holds two views in scene
// order (object creation order, then component order on the object): the components on active
// objects, and every one in the loaded scenes. Whether a concrete type is a wanted type is asked
// once per pair of types, so a subclass lands in the list of each of its bases.
#include <memory>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

class TypeLists {
 public:
  /// Whether a component is of the wanted type named by key; asked once per concrete type.
  using Test = bool (*)(const Component&, const void* key);
  template <class T>
  static bool isA(const Component& c, const void*) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }

  struct List {
    const void* key;
    Test test;
    std::vector<Component*> active;  // on active objects of the loaded scenes
    std::vector<Component*> all;     // also on inactive ones
  };

  /// The slot of a concrete type, given out in order of first sight.
  int slotOf(const std::type_info& concrete) {
    return slots_.try_emplace(&concrete, static_cast<int>(slots_.size())).first->second;
  }

  /// The list for a wanted type (keyed by the address of whatever names it); `fill` is called
  /// once, when the list is new, with a callback that takes every listed component in scene order.
  template <class Fill>
  const List& list(const void* key, Test test, Fill&& fill) {
    auto it = index_.find(key);
    if (it != index_.end()) return *lists_[it->second];
    const int id = static_cast<int>(lists_.size());
    lists_.push_back(std::make_unique<List>(List{key, test, {}, {}}));
    index_.emplace(key, id);
    fill([this, id](Component& c) { take(id, c); });
    return *lists_[id];
  }

  /// Brings the lists up to date with the state of these components (in any order, repeats
  /// allowed). True when any list membership changed.
  bool update(std::span<Component* const> changed);

 private:
  void take(int id, Component& c);
  /// The lists a component's concrete type belongs to, once every list has been asked about it.
  const std::vector<int>& listsOf(Component& c);
  static bool before(const Component* a, const Component* b);

  std::unordered_map<const std::type_info*, int> slots_;
  std::unordered_map<const void*, int> index_;
  std::vector<std::unique_ptr<List>> lists_;  // each stays where it is: callers hold them
  std::vector<std::vector<int>> slotLists_;  // per slot: the lists its type belongs to
  std::vector<int> slotAsked_;               // per slot: how many lists were asked about it
  // Scratch for update(), per list: removals seen, and the components joining it.
  std::vector<int> touched_;
  std::vector<unsigned char> removed_;
  std::vector<std::vector<Component*>> joinAll_, joinActive_;
};

}  // namespace engine
