/*
 * Times a body from its first enabled frame and destroys it when its stay is over.
 */
#include "enemies/RemoveBody.h"

#include "engine/core/World.h"

void RemoveBody::onStart() { startTime = world().time().time(); }

void RemoveBody::onFixedUpdate() {
  if (world().time().time() <= startTime + bodyStayTime) return;
  // Detached before the destroy, so the gun does not go with the body.
  if (engine::GameObject* gun = GunPickup.get(); gun && gun->isDescendantOf(gameObject())) gun->setParent(nullptr);
  world().destroy(gameObject());
  setEnabled(false);
}

void RemoveBody::reflect(engine::TypeBuilder<RemoveBody>& t) {
  t.field("startTime", &RemoveBody::startTime)
      .field("bodyStayTime", &RemoveBody::bodyStayTime)
      .field("GunPickup", &RemoveBody::GunPickup);
}
