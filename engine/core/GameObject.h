#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKinds.h"

namespace engine {

class World;
class TypeInfo;

/// What look-ups include. The default: components on active objects, enabled or not.
struct FindOptions {
  bool includeInactive = false;
  bool includeDisabled = true;
};

class GameObject : public Referable {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  /// Layers are 0..31; others are refused with a log line.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Reparents; keepWorld keeps the world pose, otherwise the local values stay as they are.
  /// A parent inside this object's own subtree is refused. Null detaches to the scene root.
  void setParent(GameObject* parent, bool keepWorld = true);
  /// A child by name, or a path of names "A/B/C" below this object.
  GameObject* findChild(std::string_view path) const;
  bool isDescendantOf(const GameObject& ancestor) const;
  GameObject& root();

  /// Adds a component; on an active object of a loaded scene its onCreate and onEnable run now.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), hookMaskOf<T>(), typeid(T));
    return ref;
  }
  /// Adds a component of a registered type (scene files, scenarios); null for abstract types.
  Component* addComponent(const TypeInfo& type);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    TypeKinds::Row& kind = kinds().row<T>();
    for (auto& c : components_)
      if (!c->destroying_ && isA(kind, *c)) return as<T>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    TypeKinds::Row& kind = kinds().row<T>();
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_ && isA(kind, *c)) out.push_back(as<T>(c.get()));
    return out;
  }
  /// This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(FindOptions opt = {}) const {
    TypeKinds::Row& kind = kinds().row<T>();
    T* found = nullptr;
    auto f = [&](const GameObject& o) {
      for (auto& c : o.components_)
        if (accepts(*c, opt) && isA(kind, *c)) {
          found = as<T>(c.get());
          return false;
        }
      return true;
    };
    visit(opt, f);
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(FindOptions opt = {}) const {
    TypeKinds::Row& kind = kinds().row<T>();
    std::vector<T*> out;
    auto f = [&](const GameObject& o) {
      for (auto& c : o.components_)
        if (accepts(*c, opt) && isA(kind, *c)) out.push_back(as<T>(c.get()));
      return true;
    };
    visit(opt, f);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* getComponentInParent(FindOptions opt = {}) const {
    TypeKinds::Row& kind = kinds().row<T>();
    for (const GameObject* o = this; o; o = o->parent_) {
      if (!opt.includeInactive && !o->activeInHierarchy_) continue;
      for (auto& c : o->components_)
        if (accepts(*c, opt) && isA(kind, *c)) return as<T>(c.get());
    }
    return nullptr;
  }
  Component* getComponent(const TypeInfo& type) const;

  /// Creation order across the world; look-ups and hooks follow it.
  std::uint64_t sequence() const { return sequence_; }
  bool inScene() const { return inScene_; }
  bool isDestroying() const { return destroying_; }

 private:
  friend class World;
  static bool accepts(const Component& c, const FindOptions& opt) {
    return !c.destroying_ && (opt.includeDisabled || c.enabled_);
  }
  /// The world's answers to "is a component of this concrete type a T".
  TypeKinds& kinds() const;
  static bool isA(TypeKinds::Row& kind, const Component& c) { return TypeKinds::is(kind, c, c.typeSlot_); }
  /// A component known to be a T as a T: a base class is a static cast, another (an interface
  /// that is not a component) the dynamic one.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  /// Depth first; f returns false to stop, and so does visit.
  template <class F>
  bool visit(const FindOptions& opt, F& f) const {
    if (!opt.includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (GameObject* child : children_)
      if (!child->visit(opt, f)) return false;
    return true;
  }
  void attach(std::unique_ptr<Component> c, unsigned hooks, const std::type_info& type);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;
  bool created_ = false;
  bool destroying_ = false;
  int scene_ = 0;
  std::uint64_t sequence_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
