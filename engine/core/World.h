#pragma once
// The world: every object of the loaded scenes, the frame loop, time, the scheduler, the
// registry, scene loading and the application services. There is no global world; components
// reach theirs through their object.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TypeKinds.h"
#include "engine/core/TypeLists.h"
#include "engine/reflect/AssetCatalog.h"
#include "engine/reflect/Registry.h"

namespace engine {

class SceneManager;
struct SceneBuild;

struct WorldOptions {
  std::filesystem::path contentRoot;  // empty: the project's content folder
  std::filesystem::path dataDir;      // empty: no device identifier file
  std::uint32_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Frame time not yet spent on fixed steps: with the time state, what a replay restores so its
  /// fixed steps fall where the recorded run's did.
  float fixedAccumulator() const { return fixedAccumulator_; }
  void setFixedAccumulator(float seconds) { fixedAccumulator_ = seconds; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Registry& registry() { return registry_; }
  const Registry& registry() const { return registry_; }
  AssetCatalog& assets() { return assets_; }
  RoutineScheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  AppServices& app() { return app_; }

  // --- Objects ----------------------------------------------------------------------------
  /// A new active object in the active scene (under parent, keeping local values at zero).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Clones an object tree at a world pose; references inside the clone point into the clone.
  /// onCreate and onEnable of the clone run before this returns.
  GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  /// Clones under parent keeping the original's local values (or its world pose).
  GameObject* instantiate(GameObject& original, GameObject* parent, bool keepWorld = false);
  /// Builds a template of content/templates; null (with a log line) if it is missing or broken.
  GameObject* instantiate(const std::string& templateName, const glm::vec3& position,
                          const glm::quat& rotation, GameObject* parent = nullptr);
  /// Destroyed at the end of the frame, or after a delay in scaled seconds.
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  /// The object (a root) survives scene changes.
  void dontDestroyOnLoad(GameObject& object);

  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// An active object by name, or by path "A/B/C" from a root (inactive ones too if asked).
  GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

  template <class T>
  T* findObjectOfType(FindOptions opt = {}) const {
    for (Component* c : listed(&typeid(T), &TypeLists::isA<T>, opt))
      if (accepts(*c, opt)) return as<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(FindOptions opt = {}) const {
    std::vector<T*> out;
    for (Component* c : listed(&typeid(T), &TypeLists::isA<T>, opt))
      if (accepts(*c, opt)) out.push_back(as<T>(c));
    return out;
  }
  std::vector<Component*> findComponents(const TypeInfo& type, FindOptions opt = {}) const;
  /// The first of findComponents, without building the rest.
  Component* findComponent(const TypeInfo& type, FindOptions opt = {}) const;
  /// Changes whenever an object or component joins, leaves, is shown, hidden, renamed or
  /// reparented, so whoever remembers what a look-up found knows when to look again.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // --- Messages by name ---------------------------------------------------------------------
  /// Calls the operation on every component of an active object that has it, enabled or not.
  /// Returns how many components took it.
  int sendMessage(GameObject& object, std::string_view name, const Json& args = Json::array());
  template <class A, class... More>
  int sendMessage(GameObject& object, std::string_view name, const A& a, const More&... more) {
    WriteContext ctx;
    ctx.registry = &registry_;
    Json args = Json::array({Codec<A>::write(a, ctx), Codec<More>::write(more, ctx)...});
    return sendMessage(object, name, args);
  }
  /// A context that reads values with references resolved as absolute paths in this world.
  ReadContext readContext();
  WriteContext writeContext() const;

  // --- Services the application provides (the store, the audio device...) ------------------
  template <class S>
  void provide(S* service) {
    services_[std::type_index(typeid(S))] = service;
  }
  template <class S>
  S* service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // --- Systems and the frame ----------------------------------------------------------------
  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }
  void runFrame(float unscaledDt);
  /// Runs onQuit everywhere once; the loop that owns the world ends after this frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // --- Used by GameObject, Component and the scene loader -----------------------------------
  void activationChanged(GameObject& object);
  void componentAttached(Component& component);
  void componentEnabledChanged(Component& component);
  /// A rename or a reparenting: look-ups by path may now find something else.
  void structureChanged() { ++structureVersion_; }
  const TypeInfo* typeOf(const std::type_info& type) const { return registry_.find(std::type_index(type)); }
  /// The small number the world's look-ups know a concrete component type by.
  int typeSlotOf(const std::type_info& type) { return typeLists_.slotOf(type); }
  /// What each concrete type is, for the look-ups on objects' components.
  TypeKinds& typeKinds() const { return typeKinds_; }
  /// Moves built objects into the world as part of a scene and starts them up.
  GameObject* adopt(SceneBuild& build, int scene);
  /// Destroys every object of a scene now (the scene loader's switch).
  void unloadScene(int scene);
  int activeScene() const { return activeScene_; }
  void setActiveScene(int scene) { activeScene_ = scene; }
  /// Tells every layer that a new scene has just started (unloading tells them itself).
  void notifySceneStarting();
  void notifySceneLoaded();

 private:
  static bool visible(const GameObject& o, const FindOptions& opt) {
    return !o.destroying_ && o.inScene_ && (opt.includeInactive || o.activeInHierarchy_);
  }
  static bool accepts(const Component& c, const FindOptions& opt) { return GameObject::accepts(c, opt); }
  template <class T>
  static T* as(Component* c) {
    if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  /// The listed components of a wanted type: on active objects, or on every object if asked.
  const std::vector<Component*>& listed(const void* key, TypeLists::Test test, const FindOptions& opt) const;
  /// Tells the type lists about components whose object or own state may have changed.
  void relist(std::span<Component* const> components);
  void relist(const std::vector<Ref<GameObject>>& objects);
  void propagate(GameObject& object);
  void collectActivation(GameObject& object, std::vector<Ref<GameObject>>& changed);
  void setHierarchyActive(GameObject& object, bool active);
  void runActivationHooks(GameObject& object);
  void runStarts();
  void runHook(unsigned bit, void (Component::*hook)());
  void rebuildHookLists();
  void processDestroys();
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);
  GameObject* finishClone(SceneBuild& build, GameObject* parent);

  WorldOptions options_;
  Time time_;
  Random random_;
  Registry registry_;
  AssetCatalog assets_;
  RoutineScheduler scheduler_;
  AppServices app_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, void*> services_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextSequence_ = 1;
  mutable TypeLists typeLists_;
  mutable TypeKinds typeKinds_;
  std::uint64_t structureVersion_ = 0;
  int activeScene_ = 1;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<Component*> hookLists_[3];
  bool hooksDirty_ = true;
  float fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool quitHooksRan_ = false;
};

/// The content folder of this checkout (compiled in), overridable with FIELDFIRE_CONTENT.
std::filesystem::path defaultContentRoot();
/// The content the build makes from the content folder (the scenes' navigation meshes): the
/// build folder's content (compiled in), overridable with FIELDFIRE_BUILT_CONTENT.
std::filesystem::path defaultBuiltContentRoot();

}  // namespace engine
