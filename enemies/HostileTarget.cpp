/*
 * Tells whether a struck collider belongs to a marked enemy still alive, reading health by field
 * name so that unrelated enemy classes need no common base.
 */
#include "enemies/HostileTarget.h"

#include "player/ReflectedAccess.h"

namespace {

// A component with neither field says nothing about death and is passed over.
bool reportsDown(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (reflected::get<bool>(c.get(), "isDead", false)) return true;
    if (reflected::field(*c, "hitPoints") && reflected::get<float>(c.get(), "hitPoints", 1) <= 0) return true;
  }
  return false;
}

}  // namespace

bool isLivingEnemyHitBox(const engine::GameObject& collider) {
  const HostileTarget* mark = collider.getComponentInParent<HostileTarget>();
  if (!mark || !mark->hostile || !mark->enabled()) return false;
  return !reportsDown(mark->gameObject()) && !reportsDown(collider);
}
