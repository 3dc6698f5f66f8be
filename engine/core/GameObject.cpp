/*
 * Keeps the object tree and the components each object owns, and tells the world about changes it
 * has to follow. Parent and child links are plain pointers kept in step by setParent, while
 * components are owned here and enter through attach. Renames, activation and parent changes are
 * reported only for objects in the scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

TypeKinds& GameObject::kinds() const { return world_.typeKinds(); }

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  if (inScene_) world_.structureChanged();
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logWarning("layer " + std::to_string(layer) + " refused on \"" + name_ + "\": layers are 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (inScene_) world_.activationChanged(*this);
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
  // Starts at the parent, so an object does not count as its own descendant.
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Either case would close a ring of parents, and root() would then never end.
  if (parent == this || (parent && parent->isDescendantOf(*this))) {
    logWarning("cannot parent \"" + name_ + "\" under its own child");
    return;
  }
  // Read before the links change, while the old parent still applies.
  const glm::vec3 pos = transform_.position();
  const glm::quat rot = transform_.rotation();
  const glm::vec3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    const glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent's
    // scale is zero takes the world value undivided.
    transform_.setLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                       ps.z != 0 ? scale.z / ps.z : scale.z));
  }
  if (inScene_) {
    world_.structureChanged();
    // The new parent chain may differ in activity even though activeSelf_ is unchanged.
    world_.activationChanged(*this);
  }
}

// Walks one name per level: "arm/hand" finds the child "arm", then "hand" among its children. The
// first match in child order wins without backtracking, objects being destroyed are skipped, and
// an empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
  GameObject* node = nullptr;
  const std::vector<GameObject*>* level = &children_;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    node = nullptr;
    for (GameObject* c : *level)
      if (c->name_ == part && !c->destroying_) {
        node = c;
        break;
      }
    if (!node) return nullptr;
    level = &node->children_;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

Component* GameObject::addComponent(const TypeInfo& type) {
  auto c = type.create();
  if (!c) {
    logError("cannot add a " + type.name() + " to \"" + name_ + "\": the type cannot be made on its own");
    return nullptr;
  }
  // Kept because attach takes over ownership and leaves `c` empty.
  Component* ref = c.get();
  attach(std::move(c), type.hooks(), typeid(*ref));
  return ref;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (type.isInstance(c.get()) && !c->destroying_) return c.get();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c, unsigned hooks, const std::type_info& type) {
  c->object_ = this;
  c->hooks_ = hooks;
  c->type_ = world_.typeOf(type);
  c->typeSlot_ = world_.typeSlotOf(type);
  components_.push_back(std::move(c));
  // The world is told last, when the owner, hooks and type are all filled in.
  world_.componentAttached(*components_.back());
}

}  // namespace engine
