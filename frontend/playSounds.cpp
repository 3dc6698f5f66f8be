/*
 * Plays the source on each enable unless "Sound" is stored as something other than 1; a missing
 * store or key counts as on.
 */
#include "frontend/playSounds.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

void playSounds::onEnable() {
  auto* store = world().service<engine::KeyValueStore>();
  if (store && store->getInt("Sound", 1) != 1) return;
  if (engine::AudioSource* source = audioSource.get()) source->Play();
}
