/*
 * Turns a missing reference, list entry or store into a skipped operation and one warning. The
 * header's need and entry, and store here, pass their findings to report and return null, so the
 * caller has to stop there.
 */
#include "gameplay/SceneChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/store/KeyValueStore.h"

engine::KeyValueStore* SceneChecks::store(const engine::Component& owner, const char* operation) {
  if (auto* s = owner.world().service<engine::KeyValueStore>()) return s;
  report(owner, "the application provides no key-value store", operation);
  return nullptr;
}

void SceneChecks::report(const engine::Component& owner, const std::string& what, const char* operation) {
  // The same problem under another operation makes a new key and is logged again. The owner is not
  // in the key, so two components sharing one SceneChecks would share its warnings.
  std::string key = what + "|" + operation;
  if (!reported_.insert(key).second) return;
  const std::string type = owner.type() ? owner.type()->name() : std::string("component");
  engine::logWarning(type + " on \"" + owner.gameObject().name() + "\": " + what + "; " + operation + " skipped");
}

void SceneChecks::setActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& object,
                            bool active, const char* field, const char* operation) {
  if (engine::GameObject* o = need(owner, object, field, operation)) o->setActive(active);
}
