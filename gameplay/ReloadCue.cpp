/*
 * Shows the cue object while the player's Ironsights reports a reload.
 */
#include "gameplay/ReloadCue.h"

#include "engine/core/World.h"
#include "player/Ironsights.h"

void ReloadCue::onUpdate() {
  engine::GameObject* shown = cue.get();
  if (!shown) return;
  // Searched for again only while the reference is empty.
  if (!sights_.get()) sights_ = world().findObjectOfType<Ironsights>();
  const Ironsights* sights = sights_.get();
  const bool reloading = sights && sights->reloading;
  if (shown->activeSelf() != reloading) shown->setActive(reloading);
}
