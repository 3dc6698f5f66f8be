/*
 * Keeps the objects of the loaded scenes and takes them and their components through creation,
 * activation, first start, frame hooks and destruction. An active-state change is written to a
 * subtree before its hooks run, and a component enabled for the first time waits in pendingStart_
 * until runStarts. runFrame fixes the order of the phases; destroy only queues, so objects leave
 * near the frame's end. The hook lists and type lists are caches over objects_: code that adds or
 * removes components must set hooksDirty_ and call relist. Hooks can call back into the world,
 * hence the copied lists, the Refs and the repeated state checks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneReader.h"
#include "engine/reflect/SceneWriter.h"

namespace engine {

std::filesystem::path defaultContentRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("FIELDFIRE_CONTENT"); env && *env) return env;
  return FIELDFIRE_CONTENT_DIR;
}

std::filesystem::path defaultBuiltContentRoot() {
  if (const char* env = std::getenv("FIELDFIRE_BUILT_CONTENT"); env && *env) return env;
  return FIELDFIRE_BUILT_CONTENT_DIR;
}

// Members are built in declaration order, so options_ is filled before the seed and content root
// are read from it. SceneManager gets the world while systems_, objects_ and the members after
// them are not yet constructed, so its constructor must not use those.
World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(options_.contentRoot.empty() ? defaultContentRoot() : options_.contentRoot),
      scheduler_(time_),
      scenes_(std::make_unique<SceneManager>(*this)) {
  app_.setDataDir(options_.dataDir);
}

World::~World() {
  // Components see onDisable and onDestroy as they do on a scene change.
  quitRequested_ = true;
  for (GameObject* root : roots()) destroyNow(*root);
  // Objects go before the systems, so component destructors run while the systems still exist.
  objects_.clear();
  systems_.clear();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.sequence_ = nextSequence_++;
  ref.scene_ = activeScene_;
  ref.inScene_ = true;
  // The vector owns pointers, so ref stays valid when it grows.
  objects_.push_back(std::move(object));
  ++structureVersion_;
  if (parent) ref.setParent(parent, false);
  else propagate(ref);
  return ref;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroying_) out.push_back(o.get());
  return out;
}

// "A/B/C" is split once: "A" must name a root and "B/C" goes to its findChild. A name without a
// slash matches an object at any depth. When a root matches but the rest of the path does not, the
// search goes on to the next root of that name.
GameObject* World::find(std::string_view path, bool includeInactive) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroying_ || !o->inScene_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) {
      if (o->activeInHierarchy_ || includeInactive) return o.get();
      continue;
    }
    if (o->parent_) continue;
    GameObject* child = o->findChild(path.substr(slash + 1));
    if (child && (child->activeInHierarchy_ || includeInactive)) return child;
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (visible(*o, {}) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (visible(*o, {}) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

namespace {

// The key findComponents and findComponent give to listed is the TypeInfo itself, which is why it
// can be cast back. The templates in the header use a type_info address as key, so each kind of
// key must stay with its own test.
bool isInstanceOf(const Component& c, const void* type) { return static_cast<const TypeInfo*>(type)->isInstance(&c); }

}  // namespace

std::vector<Component*> World::findComponents(const TypeInfo& type, FindOptions opt) const {
  std::vector<Component*> out;
  for (Component* c : listed(&type, &isInstanceOf, opt))
    if (accepts(*c, opt)) out.push_back(c);
  return out;
}

Component* World::findComponent(const TypeInfo& type, FindOptions opt) const {
  for (Component* c : listed(&type, &isInstanceOf, opt))
    if (accepts(*c, opt)) return c;
  return nullptr;
}

// The result is a reference into typeLists_, which relist updates. Copy it, as findComponents
// does, before running code that may show, hide, add or remove components.
const std::vector<Component*>& World::listed(const void* key, TypeLists::Test test, const FindOptions& opt) const {
  const TypeLists::List& list = typeLists_.list(key, test, [this](auto&& take) {
    for (auto& o : objects_)
      for (auto& c : o->components_) take(*c);
  });
  return opt.includeInactive ? list.all : list.active;
}

void World::relist(std::span<Component* const> components) {
  // The version moves only when the lists report a change, so remembered look-ups are not thrown
  // away for nothing.
  if (typeLists_.update(components)) ++structureVersion_;
}

void World::relist(const std::vector<Ref<GameObject>>& objects) {
  std::vector<Component*> comps;
  for (auto& ref : objects)
    if (GameObject* o = ref.get())
      for (auto& c : o->components_) comps.push_back(c.get());
  relist(comps);
}

// --- Activation and hooks -----------------------------------------------------------------

void World::activationChanged(GameObject& object) { propagate(object); }

void World::propagate(GameObject& o) {
  // The whole subtree takes its new state first, so a hook of the parent already sees its
  // children active (or not); then the hooks run, parents before children.
  std::vector<Ref<GameObject>> changed;
  collectActivation(o, changed);
  relist(changed);
  for (auto& ref : changed)
    if (GameObject* x = ref.get()) runActivationHooks(*x);
}

// Stops at an object whose state stays the same, since its children depend on nothing else above
// it. Hiding a parent whose child was already off by itself records the parent alone. The new
// state is written before the recursion because the children read it, and parents land in the list
// ahead of their children.
void World::collectActivation(GameObject& o, std::vector<Ref<GameObject>>& changed) {
  const bool should = o.inScene_ && !o.destroying_ && o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  if (o.activeInHierarchy_ == should) return;
  o.activeInHierarchy_ = should;
  changed.emplace_back(&o);
  for (GameObject* child : o.children_) collectActivation(*child, changed);
}

// Sets the state by force instead of deriving it: destroyNow calls this while the object is not
// yet marked destroying and may still be active by itself, so collectActivation would find nothing
// to change. The children then derive theirs from the forced value.
void World::setHierarchyActive(GameObject& o, bool active) {
  std::vector<Ref<GameObject>> changed;
  o.activeInHierarchy_ = active;
  changed.emplace_back(&o);
  for (GameObject* child : o.children_) collectActivation(*child, changed);
  relist(changed);
  for (auto& ref : changed)
    if (GameObject* x = ref.get()) runActivationHooks(*x);
}

void World::runActivationHooks(GameObject& o) {
  std::vector<Component*> comps;
  // A copy, because a hook may attach components; those get their hooks from componentAttached.
  for (auto& c : o.components_) comps.push_back(c.get());
  if (o.activeInHierarchy_) {
    o.created_ = true;
    for (Component* c : comps) {
      if (!o.activeInHierarchy_) break;  // a hook hid the object again
      if (c->destroying_) continue;
      if (!c->created_) {
        c->created_ = true;
        c->onCreate();
      }
      // Checked again because onCreate may have hidden the object, disabled the component or
      // already led to onEnable through componentEnabledChanged. enableHookRan_ keeps onEnable and
      // onDisable strictly paired.
      if (o.activeInHierarchy_ && c->enabled_ && !c->destroying_ && !c->enableHookRan_) {
        c->enableHookRan_ = true;
        c->onEnable();
        if (!c->started_) pendingStart_.emplace_back(c);
      }
    }
  } else {
    for (Component* c : comps) {
      // Only components that were told they were enabled are told they are not.
      if (c->enableHookRan_ && !c->destroying_) {
        c->enableHookRan_ = false;
        c->onDisable();
      }
      // Hiding an object stops the routines of disabled components too, whereas disabling a
      // component in componentEnabledChanged leaves its routines running. Delayed invokes are
      // cancelled only on destruction.
      scheduler_.stopAll(*c);
    }
  }
}

void World::componentAttached(Component& c) {
  hooksDirty_ = true;
  c.sequence_ = nextSequence_++;
  GameObject& o = c.gameObject();
  // An object still being built gets no hooks here; adopt lists its components and starts them
  // once it is in the scene.
  if (!o.inScene_) return;
  Component* joined = &c;
  relist({&joined, 1});
  // On a hidden object onCreate waits until runActivationHooks first shows it.
  if (!o.activeInHierarchy_) return;
  c.created_ = true;
  c.onCreate();
  if (c.enabled_ && o.activeInHierarchy_ && !c.destroying_ && !c.enableHookRan_) {
    c.enableHookRan_ = true;
    c.onEnable();
    pendingStart_.emplace_back(&c);
  }
}

void World::componentEnabledChanged(Component& c) {
  GameObject& o = c.gameObject();
  // Before onCreate, or while the object is hidden, the flag alone changes; runActivationHooks
  // reads it when the object is shown.
  if (!o.inScene_ || !o.activeInHierarchy_ || !c.created_ || c.destroying_) return;
  if (c.enabled_ && !c.enableHookRan_) {
    c.enableHookRan_ = true;
    c.onEnable();
    if (!c.started_) pendingStart_.emplace_back(&c);
  } else if (!c.enabled_ && c.enableHookRan_) {
    c.enableHookRan_ = false;
    c.onDisable();
  }
}

void World::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    // onStart may create or enable more components, which go into the emptied queue and start in
    // the next round of this same call.
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component skipped for being disabled or hidden is dropped, not kept waiting: started_ is
      // still false, so its next onEnable queues it again. The started_ test also absorbs
      // duplicates left by switching off and on before the start.
      if (!c || c->started_ || c->destroying_ || !c->enabled_ || !c->gameObject().activeInHierarchy_) continue;
      c->started_ = true;
      c->onStart();
    }
  }
}

// Bit i of hooks_ selects list i, so a value of 5 puts the component in lists 0 and 2. The lists
// hold raw pointers in the order of objects_, so they must be rebuilt after a removal and before
// the next phase.
void World::rebuildHookLists() {
  for (auto& list : hookLists_) list.clear();
  for (auto& o : objects_)
    for (auto& c : o->components_)
      for (unsigned i = 0; i < 3; ++i)
        if (c->hooks_ & (1u << i)) hookLists_[i].push_back(c.get());
  hooksDirty_ = false;
}

void World::runHook(unsigned bit, void (Component::*hook)()) {
  if (hooksDirty_) rebuildHookLists();
  // bit must be exactly 1, 2 or 4, which give index 0, 1 or 2.
  unsigned index = 0;
  while ((1u << index) != bit) ++index;
  // The list does not change while it runs: additions are picked up by the next phase.
  const std::vector<Component*>& list = hookLists_[index];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // An earlier hook of this phase may have hidden or disabled this component, so its state is
    // read at its turn. Components not yet started are passed over until runStarts has reached
    // them.
    if (!c->started_ || !c->enabled_ || c->destroying_ || !c->object_->activeInHierarchy_) continue;
    (c->*hook)();
  }
}

// --- The frame ----------------------------------------------------------------------------

void World::runFrame(float unscaledDt) {
  time_.beginFrame(unscaledDt);
  for (auto& s : systems_) s->frameStart();
  runStarts();
  if (time_.timeScale() > 0) {
    // Time left over carries into the next frame: from an empty accumulator, 0.05 s with a step of
    // 0.02 s gives two steps and leaves 0.01 s. The small tolerance in the loop keeps rounding
    // from pushing a due step into the next frame. While paused, nothing accumulates but the later
    // phases still run.
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    const float step = time_.fixedDeltaTime();
    // A step that pauses the game (a death behind the game-over screen) is the last one.
    while (time_.timeScale() > 0 && fixedAccumulator_ + 1e-6f >= step) {
      // Fifty steps run at most; the time still owed is then dropped rather than carried over.
      if (++steps > 50) {  // a tiny fixed step must not stall the frame
        fixedAccumulator_ = 0;
        break;
      }
      fixedAccumulator_ -= step;
      time_.beginFixedStep();
      runHook(kHookFixedUpdate, &Component::onFixedUpdate);
      for (auto& s : systems_) s->fixedStep(step);
      scheduler_.runFixedStepWaits();
      time_.endFixedStep();
      // What a step created is started now, so it takes part in the next step.
      runStarts();
    }
  }
  runHook(kHookUpdate, &Component::onUpdate);
  scheduler_.runDue();
  // Starts what onUpdate and the due routines created, in time for onLateUpdate.
  runStarts();
  runHook(kHookLateUpdate, &Component::onLateUpdate);
  for (auto& s : systems_) s->lateFrame();
  for (auto& s : systems_) s->render();
  // Destroyed objects leave only after the systems have rendered, and before a pending scene
  // change is applied, when no hook list is being walked.
  processDestroys();
  scheduler_.sweep();
  scenes_->applyPending();
  // quit only raises the flag, so the frame completes first. onQuit reaches disabled components
  // too, provided they were created and their object is active.
  if (quitRequested_ && !quitHooksRan_) {
    quitHooksRan_ = true;
    for (auto& o : objects_)
      if (o->activeInHierarchy_)
        for (auto& c : o->components_)
          if (c->created_) c->onQuit();
  }
  time_.endFrame();
}

void World::quit() { quitRequested_ = true; }

// --- Creation and destruction -------------------------------------------------------------

GameObject* World::adopt(SceneBuild& build, int scene) {
  GameObject* first = nullptr;
  for (auto& o : build.objects) {
    o->sequence_ = nextSequence_++;
    for (auto& c : o->components_) c->sequence_ = nextSequence_++;
    o->scene_ = scene;
    o->inScene_ = true;
    if (!first) first = o.get();
    objects_.push_back(std::move(o));
  }
  hooksDirty_ = true;
  ++structureVersion_;
  std::vector<GameObject*> builtRoots;
  std::vector<Component*> joined;
  // The adopted objects are the tail of objects_, found by the size of build.objects, whose
  // emptied pointers must therefore stay until the clear below. Both lists are gathered before
  // propagate, since hooks may append further objects.
  for (auto it = objects_.end() - static_cast<long>(build.objects.size()); it != objects_.end(); ++it) {
    if (!(*it)->parent_) builtRoots.push_back(it->get());
    for (auto& c : (*it)->components_) joined.push_back(c.get());
  }
  relist(joined);
  build.objects.clear();
  // Hooks start only when the whole build is in the world and listed, so one object's onCreate can
  // find the others.
  for (GameObject* r : builtRoots) propagate(*r);
  return first;
}

GameObject* World::finishClone(SceneBuild& build, GameObject* parent) {
  if (build.objects.empty()) return nullptr;
  GameObject* root = build.objects.front().get();
  // Placed and parented before it starts, so its onCreate already sees where it is.
  const bool active = root->activeSelf_;
  // With the root switched off, propagate inside adopt finds nothing to change and runs no hooks.
  // The setActive call below then starts the clone, or leaves it hidden if the original was
  // switched off.
  root->activeSelf_ = false;
  GameObject* adopted = adopt(build, activeScene_);
  if (parent) root->setParent(parent, true);
  root->setActive(active);
  return adopted;
}

GameObject* World::instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
  SceneBuild build;
  std::string error;
  if (!cloneObject(*this, original, build, error)) {
    logError("cannot clone \"" + original.name() + "\": " + error);
    return nullptr;
  }
  build.objects.front()->transform().setPosition(position);
  build.objects.front()->transform().setRotation(rotation);
  return finishClone(build, parent);
}

GameObject* World::instantiate(GameObject& original, GameObject* parent, bool keepWorld) {
  SceneBuild build;
  std::string error;
  if (!cloneObject(*this, original, build, error)) {
    logError("cannot clone \"" + original.name() + "\": " + error);
    return nullptr;
  }
  GameObject& root = *build.objects.front();
  if (keepWorld) {
    // The clone has no parent yet, so the original's world position and rotation are set
    // explicitly; finishClone then parents it keeping that pose.
    root.transform().setPosition(original.transform().position());
    root.transform().setRotation(original.transform().rotation());
    return finishClone(build, parent);
  }
  // The root is held back as in finishClone, but parented without keeping the world pose, so its
  // local values now count relative to the new parent.
  const bool active = root.activeSelf_;
  root.activeSelf_ = false;
  GameObject* adopted = adopt(build, activeScene_);
  if (parent) root.setParent(parent, false);
  root.setActive(active);
  return adopted;
}

GameObject* World::instantiate(const std::string& templateName, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
  SceneBuild build;
  std::string error;
  SceneReader reader(*this);
  if (!reader.readTemplate(templateName, build, error)) {
    logError(error);
    return nullptr;
  }
  build.objects.front()->transform().setPosition(position);
  build.objects.front()->transform().setRotation(rotation);
  return finishClone(build, parent);
}

void World::destroy(GameObject& object, float delay) {
  if (delay > 0) {
    // The Ref makes the delayed call do nothing if the object has gone in the meantime.
    Ref<GameObject> ref(&object);
    scheduler_.after(delay, [this, ref] {
      if (GameObject* o = ref.get()) destroy(*o);
    });
    return;
  }
  // The object is not marked yet, so look-ups still find it until processDestroys. Queueing it
  // twice is harmless: the second entry finds it gone or already marked.
  pendingDestroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component, float delay) {
  if (delay > 0) {
    Ref<Component> ref(&component);
    scheduler_.after(delay, [this, ref] {
      if (Component* c = ref.get()) destroy(*c);
    });
    return;
  }
  pendingDestroyComponents_.emplace_back(&component);
}

void World::dontDestroyOnLoad(GameObject& object) {
  GameObject& r = object.root();
  // The whole tree moves to scene 0, starting from the root even when a child was passed, because
  // unloadScene looks only at the scene of each root.
  std::vector<GameObject*> stack{&r};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = 0;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
}

void World::processDestroys() {
  bool any = false;
  // Repeats because onDisable and onDestroy may queue further destroys, which then finish in this
  // frame too.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingDestroyComponents_);
    for (auto& r : comps)
      if (Component* c = r.get()) destroyNow(*c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(pendingDestroyObjects_);
    for (auto& r : objs)
      if (GameObject* o = r.get()) {
        destroyNow(*o);
        any = true;
      }
  }
  if (any) {
    // Marked objects are freed only when both queues are empty, so they stay in memory while hooks
    // of the same pass run. The marks cover whole subtrees, so children go with their parent.
    std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
    hooksDirty_ = true;
  }
}

void World::destroyNow(Component& c) {
  if (c.destroying_) return;
  GameObject& o = c.gameObject();
  if (c.enableHookRan_) {
    c.enableHookRan_ = false;
    c.onDisable();
  }
  scheduler_.stopAll(c);
  scheduler_.cancelInvoke(c, nullptr);
  // Marked and taken off the type lists before onDestroy, so look-ups made there no longer find
  // it. A component that never had onCreate gets no onDestroy.
  c.destroying_ = true;
  Component* leaving = &c;
  relist({&leaving, 1});
  if (c.created_) c.onDestroy();
  // This frees the component; c must not be used afterwards.
  std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
  hooksDirty_ = true;
}

// Ends a whole subtree but leaves its memory in objects_; the callers erase the marked objects and
// set hooksDirty_. Hiding comes first, so each onDisable runs before the first onDestroy.
void World::destroyNow(GameObject& root) {
  if (root.destroying_) return;
  if (root.activeInHierarchy_) setHierarchyActive(root, false);
  std::vector<GameObject*> subtree{&root};
  // Walks by index because the vector grows as children are appended; parents end up before their
  // children.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* c : subtree[i]->children_) subtree.push_back(c);
  // The whole subtree is marked before the first onDestroy, so that hook cannot find a sibling or
  // child that is also leaving.
  for (GameObject* o : subtree) o->destroying_ = true;
  std::vector<Component*> leaving;
  for (GameObject* o : subtree)
    for (auto& c : o->components_) leaving.push_back(c.get());
  relist(leaving);
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      scheduler_.cancelInvoke(*c, nullptr);
      if (c->created_ && !c->destroying_) {
        c->destroying_ = true;
        c->onDestroy();
      }
      c->destroying_ = true;
    }
  if (root.parent_) std::erase(root.parent_->children_, &root);
  root.parent_ = nullptr;
}

void World::unloadScene(int scene) {
  // The systems are told while the scene's objects still exist.
  for (auto& s : systems_) s->sceneUnloading();
  for (GameObject* r : roots())
    if (r->scene_ == scene) destroyNow(*r);
  std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
  hooksDirty_ = true;
  scheduler_.sweep();
}

void World::notifySceneStarting() {
  for (auto& s : systems_) s->sceneStarting();
}

void World::notifySceneLoaded() {
  for (auto& s : systems_) s->sceneLoaded();
}

// --- Messages -----------------------------------------------------------------------------

ReadContext World::readContext() {
  ReadContext ctx;
  ctx.registry = &registry_;
  ctx.assets = &assets_;
  // The resolver captures this world, so the context must not outlive it.
  ctx.resolve = [this](const Json& value, RefTarget& out, std::string& error) {
    return resolveWorldPath(*this, value, out, error);
  };
  return ctx;
}

WriteContext World::writeContext() const {
  WriteContext ctx;
  ctx.registry = &registry_;
  return ctx;
}

int World::sendMessage(GameObject& object, std::string_view name, const Json& args) {
  if (!object.activeInHierarchy_ || object.destroying_) return 0;
  // Held as Refs, since a called operation may remove other components.
  std::vector<Ref<Component>> comps;
  for (auto& c : object.components_) comps.emplace_back(c.get());
  int handled = 0;
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->type_ || c->destroying_) continue;
    const MethodInfo* m = c->type_->findMethod(name);
    // The argument count must match exactly: [5] reaches only operations with one parameter. A
    // mismatch is passed over silently, while a failed call is logged and not counted.
    if (!m || m->arity != static_cast<int>(args.size())) continue;
    // Made anew for each component, so an error from one call is not reported for the next.
    ReadContext ctx = readContext();
    if (m->call(c, args, ctx, nullptr)) ++handled;
    else logWarning("message \"" + std::string(name) + "\" to \"" + object.name() + "\": " + ctx.error);
  }
  return handled;
}

}  // namespace engine
