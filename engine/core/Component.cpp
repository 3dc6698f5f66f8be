/*
 * Forwards a component's requests to its object and world: activation changes go to the world,
 * routines and delayed calls to the world's scheduler with this component as owner. All of it goes
 * through object_, which is null until GameObject::attach sets it, so none of it works in a
 * constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again returns here, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) { return world().scheduler().start(std::move(routine), *this); }
void Component::stopRoutine(const RoutineHandle& handle) { world().scheduler().stop(handle); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }

void Component::invoke(const std::string& operation, float delay) { invokeRepeating(operation, delay, 0); }

void Component::invokeRepeating(const std::string& operation, float delay, float rate) {
  const MethodInfo* m = type_ ? type_->findMethod(operation) : nullptr;
  // Checked when scheduling, so a wrong name is logged at once instead of when the delay ends.
  if (!m || m->arity != 0) {
    logError("cannot invoke \"" + operation + "\" on " + (type_ ? type_->name() : std::string("an unregistered type")) +
             ": no such operation without arguments");
    return;
  }
  // The component may be gone by the time the call is due; the Ref then yields null and the call
  // is dropped.
  Ref<Component> self(this);
  const MethodInfo* method = m;
  world().scheduler().invoke(*this, operation, delay, rate, [self, method] {
    Component* c = self.get();
    if (!c) return;
    ReadContext ctx = c->world().readContext();
    method->call(c, Json::array(), ctx, nullptr);
  });
}

void Component::cancelInvoke() { world().scheduler().cancelInvoke(*this, nullptr); }
void Component::cancelInvoke(const std::string& operation) { world().scheduler().cancelInvoke(*this, &operation); }
bool Component::isInvoking() const { return world().scheduler().isInvoking(*this, nullptr); }
bool Component::isInvoking(const std::string& operation) const {
  return world().scheduler().isInvoking(*this, &operation);
}

}  // namespace engine
