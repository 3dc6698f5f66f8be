#pragma once
// Tuned particle settings for the game's effects. Colours can be changed after (impact dust
// takes the colour of the surface it came off).
#include "engine/render/ParticleEmitter.h"

namespace engine {

enum class ParticlePreset {
  MuzzleFlash,      // short bright additive burst along the barrel
  ImpactSparks,     // hot stretched sparks off metal and stone
  ImpactDust,       // a puff of surface-coloured dust
  ImpactChips,      // hard bits knocked off stone or wood, thrown out and falling
  HitSparks,        // dark red sparks for hits on soldiers (no gore)
  BloodPuff,        // a small dark-red puff where a shot strikes a body (no gore)
  ExplosionFlash,   // the first bright frame of a blast
  ExplosionFire,    // the fireball
  ExplosionSmoke,   // the dark cloud that rises after
  ExplosionDebris,  // chunks thrown out and falling
  Fire,             // a burning spot, continuous
  Smoke,            // a smouldering column, continuous
  WaterSplash,      // droplets thrown up
  WaterStream,      // a jet of water from a burst pipe, continuous, falling in an arc
  Steam,            // white vapour rising off hot water, continuous
  Snowfall,         // flakes over a box around the camera, continuous
};

ParticleSettings particlePreset(ParticlePreset preset);

}  // namespace engine
