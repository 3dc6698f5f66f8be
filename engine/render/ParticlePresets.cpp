// Effect presets, tuned to read on a small screen: few big particles rather than many specks.
#include "engine/render/ParticlePresets.h"

namespace engine {

// Returns a fresh settings value for one effect, starting from the struct's defaults and
// overriding what the effect needs. A preset sets either burstCount, for emitBurst(), or
// ratePerSecond, for continuous emission in update(). Every preset ends at alpha 0, so particles
// fade out before they are removed instead of popping.
ParticleSettings particlePreset(ParticlePreset preset) {
  // What a case leaves out keeps its default: point shape, gravity of -9.81, no drag, alpha
  // blending. A value that matches no case returns these defaults unchanged.
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::MuzzleFlash:
      // Room for four bursts of 4 at once at full budget; each is gone after at most 0.07 s.
      s.maxParticles = 16;
      s.burstCount = 4;
      s.lifetime = {0.04f, 0.07f};
      s.speed = {0.5f, 2.0f};
      s.spreadDegrees = 12.0f;
      s.gravity = glm::vec3(0.0f);
      s.startSize = {0.12f, 0.22f};
      s.endSizeFactor = 1.6f;
      s.startColor = {1.0f, 0.95f, 0.7f, 1.0f};
      s.midColor = {1.0f, 0.7f, 0.25f, 0.9f};
      s.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
      s.blend = ParticleBlend::Additive;
      s.hardness = 0.2f;
      break;
    case ParticlePreset::ImpactSparks:
      s.maxParticles = 64;
      s.burstCount = 10;
      s.lifetime = {0.15f, 0.35f};
      s.speed = {3.0f, 7.0f};
      s.spreadDegrees = 50.0f;
      s.startSize = {0.025f, 0.04f};
      s.endSizeFactor = 0.5f;
      s.startColor = {1.0f, 0.92f, 0.6f, 1.0f};
      s.midColor = {1.0f, 0.6f, 0.2f, 1.0f};
      s.endColor = {0.8f, 0.2f, 0.05f, 0.0f};
      s.blend = ParticleBlend::Additive;
      // Counted in seconds of motion: a spark at 7 m/s covers 0.21 m in that time, far more than
      // its 0.04 m size.
      s.stretch = 0.03f;
      s.hardness = 0.6f;
      break;
    case ParticlePreset::ImpactDust:
      s.maxParticles = 48;
      s.burstCount = 6;
      s.lifetime = {0.5f, 0.9f};
      s.speed = {0.6f, 1.6f};
      s.spreadDegrees = 40.0f;
      s.gravity = {0.0f, -1.0f, 0.0f};
      // Against a gravity of 1 this drag pulls the speed towards 1 / 2.5 = 0.4 m/s, so dust bursts
      // out, slows and hangs.
      s.drag = 2.5f;
      s.startSize = {0.12f, 0.2f};
      s.endSizeFactor = 3.0f;
      s.startColor = {0.85f, 0.77f, 0.6f, 0.75f};
      // Only alpha changes over life, from 0.75 through 0.4 to 0; the colour stays the same.
      s.midColor = {0.85f, 0.77f, 0.6f, 0.4f};
      s.endColor = {0.85f, 0.77f, 0.6f, 0.0f};
      s.hardness = 0.0f;
      break;
    case ParticlePreset::ImpactChips:
      s.maxParticles = 40;
      s.burstCount = 7;
      s.lifetime = {0.45f, 0.8f};
      s.speed = {2.5f, 5.0f};
      s.spreadDegrees = 55.0f;
      s.startSize = {0.03f, 0.06f};
      s.endSizeFactor = 0.8f;
      s.startColor = {0.55f, 0.5f, 0.42f, 1.0f};
      // Equal to the start colour, so chips stay opaque for the first half of their life and fade
      // in the second.
      s.midColor = {0.55f, 0.5f, 0.42f, 1.0f};
      s.endColor = {0.55f, 0.5f, 0.42f, 0.0f};
      s.hardness = 0.9f;
      break;
    case ParticlePreset::BloodPuff:
      // Kept small and brief: it says "hit" at 50 m without being gore up close.
      s.maxParticles = 24;
      s.burstCount = 4;
      s.lifetime = {0.2f, 0.35f};
      s.speed = {0.3f, 0.9f};
      s.spreadDegrees = 45.0f;
      s.gravity = {0.0f, -1.5f, 0.0f};
      s.drag = 3.0f;
      s.startSize = {0.08f, 0.13f};
      s.endSizeFactor = 2.2f;
      s.startColor = {0.55f, 0.06f, 0.05f, 0.85f};
      s.midColor = {0.45f, 0.05f, 0.04f, 0.5f};
      s.endColor = {0.35f, 0.04f, 0.03f, 0.0f};
      s.hardness = 0.1f;
      break;
    case ParticlePreset::HitSparks:
      // Copies the whole struct, so it has to come before the overrides. Cap, lifetime, spread,
      // sizes, stretch and hardness follow any change made to ImpactSparks.
      s = particlePreset(ParticlePreset::ImpactSparks);
      s.burstCount = 8;
      s.speed = {1.5f, 4.0f};
      s.startColor = {0.75f, 0.08f, 0.06f, 1.0f};
      s.midColor = {0.5f, 0.04f, 0.04f, 0.9f};
      s.endColor = {0.3f, 0.02f, 0.02f, 0.0f};
      // Replaces the copied additive mode, which can only brighten; these dark reds would barely
      // show with it.
      s.blend = ParticleBlend::Alpha;
      break;
    case ParticlePreset::ExplosionFlash:
      s.maxParticles = 4;
      // emit() rounds up, so even a budget of 0.25 still gives this single quad: both the count
      // and the cap come to 1.
      s.burstCount = 1;
      s.lifetime = {0.12f, 0.12f};
      // With no speed and no gravity the quad stays in place and only grows, from 4 to 7.2 in 0.12
      // s.
      s.speed = {0.0f, 0.0f};
      s.gravity = glm::vec3(0.0f);
      s.startSize = {4.0f, 4.0f};
      s.endSizeFactor = 1.8f;
      s.startColor = {1.0f, 0.95f, 0.8f, 1.0f};
      s.midColor = {1.0f, 0.8f, 0.5f, 0.7f};
      s.endColor = {1.0f, 0.6f, 0.3f, 0.0f};
      s.blend = ParticleBlend::Additive;
      s.hardness = 0.0f;
      break;
    case ParticlePreset::ExplosionFire:
      s.maxParticles = 48;
      s.burstCount = 24;
      s.lifetime = {0.35f, 0.7f};
      s.speed = {2.0f, 6.0f};
      s.spreadDegrees = 180.0f;
      s.shape = EmitShape::Sphere;
      s.shapeSize = glm::vec3(0.5f);
      // Positive y lifts the flames. With the drag of 3, the rise tends towards 2 / 3, about 0.67
      // m/s, once the outward burst has slowed.
      s.gravity = {0.0f, 2.0f, 0.0f};
      s.drag = 3.0f;
      s.startSize = {0.8f, 1.4f};
      s.endSizeFactor = 1.8f;
      s.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
      s.midColor = {1.0f, 0.5f, 0.12f, 0.85f};
      s.endColor = {0.4f, 0.12f, 0.05f, 0.0f};
      s.blend = ParticleBlend::Additive;
      s.hardness = 0.1f;
      break;
    case ParticlePreset::ExplosionSmoke:
      s.maxParticles = 40;
      s.burstCount = 18;
      s.lifetime = {1.5f, 2.8f};
      s.speed = {0.8f, 2.5f};
      s.spreadDegrees = 70.0f;
      s.shape = EmitShape::Sphere;
      s.shapeSize = glm::vec3(0.8f);
      // Gravity over drag gives a lasting rise of about 1.2 m/s.
      s.gravity = {0.0f, 1.2f, 0.0f};
      s.drag = 1.0f;
      s.startSize = {1.0f, 1.6f};
      s.endSizeFactor = 2.6f;
      s.startColor = {0.25f, 0.22f, 0.2f, 0.85f};
      s.midColor = {0.35f, 0.33f, 0.31f, 0.55f};
      s.endColor = {0.45f, 0.44f, 0.42f, 0.0f};
      s.hardness = 0.0f;
      break;
    case ParticlePreset::ExplosionDebris:
      s.maxParticles = 32;
      s.burstCount = 16;
      s.lifetime = {0.8f, 1.4f};
      // Default gravity and no drag make real arcs: a piece thrown straight up at 11 m/s peaks
      // after about 1.1 s, inside the longest life of 1.4 s.
      s.speed = {5.0f, 11.0f};
      s.spreadDegrees = 65.0f;
      s.startSize = {0.08f, 0.16f};
      s.endSizeFactor = 1.0f;
      s.startColor = {0.3f, 0.26f, 0.22f, 1.0f};
      s.midColor = {0.3f, 0.26f, 0.22f, 1.0f};
      s.endColor = {0.3f, 0.26f, 0.22f, 0.0f};
      s.hardness = 0.9f;
      break;
    case ParticlePreset::Fire:
      s.maxParticles = 64;
      // At 40 a second and at most 0.9 s of life, about 36 are alive at once, so the cap of 64
      // does not cut the flow. Raise the cap along with rate or lifetime.
      s.ratePerSecond = 40.0f;
      s.lifetime = {0.5f, 0.9f};
      s.speed = {0.6f, 1.4f};
      s.spreadDegrees = 15.0f;
      s.shape = EmitShape::Sphere;
      s.shapeSize = glm::vec3(0.35f);
      s.gravity = {0.0f, 1.5f, 0.0f};
      s.startSize = {0.35f, 0.55f};
      // Shrinks the flames as they rise, from 0.55 to 0.165 for the largest.
      s.endSizeFactor = 0.3f;
      s.startColor = {1.0f, 0.85f, 0.4f, 0.9f};
      s.midColor = {1.0f, 0.45f, 0.1f, 0.7f};
      s.endColor = {0.6f, 0.1f, 0.05f, 0.0f};
      s.blend = ParticleBlend::Additive;
      s.hardness = 0.1f;
      break;
    case ParticlePreset::Smoke:
      s.maxParticles = 48;
      s.ratePerSecond = 10.0f;
      s.lifetime = {2.5f, 4.0f};
      s.speed = {0.5f, 1.0f};
      s.spreadDegrees = 12.0f;
      s.shape = EmitShape::Sphere;
      s.shapeSize = glm::vec3(0.3f);
      // The x part is a sideways drift along the world axis, whichever way the emitter points.
      // With no drag it adds up to 1 m/s over a 4 s life.
      s.gravity = {0.25f, 0.4f, 0.0f};
      s.startSize = {0.5f, 0.8f};
      s.endSizeFactor = 4.0f;
      // Starts invisible and reaches 0.45 at half life, so new puffs do not pop into view.
      s.startColor = {0.3f, 0.3f, 0.3f, 0.0f};
      s.midColor = {0.36f, 0.35f, 0.34f, 0.45f};
      s.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
      s.hardness = 0.0f;
      break;
    case ParticlePreset::WaterSplash:
      s.maxParticles = 64;
      // Three bursts fit under the cap of 64; a fourth overlapping one would get only the 4 places
      // left.
      s.burstCount = 20;
      s.lifetime = {0.4f, 0.8f};
      s.speed = {2.0f, 4.5f};
      s.spreadDegrees = 25.0f;
      s.startSize = {0.05f, 0.1f};
      s.endSizeFactor = 0.6f;
      s.startColor = {0.85f, 0.93f, 1.0f, 0.9f};
      s.midColor = {0.7f, 0.85f, 0.95f, 0.7f};
      s.endColor = {0.7f, 0.85f, 0.95f, 0.0f};
      s.stretch = 0.02f;
      s.hardness = 0.5f;
      break;
    case ParticlePreset::WaterStream:
      s.maxParticles = 160;
      // At most about 110 * 0.8 = 88 are alive, well below the cap.
      s.ratePerSecond = 110.0f;
      s.lifetime = {0.65f, 0.8f};
      s.speed = {2.9f, 3.5f};
      s.spreadDegrees = 7.0f;
      s.startSize = {0.1f, 0.16f};
      s.endSizeFactor = 1.6f;
      s.startColor = {0.8f, 0.9f, 1.0f, 0.85f};
      s.midColor = {0.7f, 0.84f, 0.96f, 0.7f};
      s.endColor = {0.75f, 0.87f, 0.97f, 0.0f};
      s.stretch = 0.06f;
      s.hardness = 0.4f;
      break;
    case ParticlePreset::Steam:
      s.maxParticles = 48;
      s.ratePerSecond = 14.0f;
      s.lifetime = {1.2f, 2.0f};
      s.speed = {0.6f, 1.2f};
      s.spreadDegrees = 25.0f;
      s.shape = EmitShape::Sphere;
      s.shapeSize = glm::vec3(0.15f);
      // Rises towards 0.8 / 0.6, about 1.3 m/s.
      s.gravity = {0.0f, 0.8f, 0.0f};
      s.drag = 0.6f;
      s.startSize = {0.25f, 0.4f};
      s.endSizeFactor = 3.5f;
      s.startColor = {0.95f, 0.96f, 0.97f, 0.0f};
      s.midColor = {0.93f, 0.94f, 0.95f, 0.45f};
      s.endColor = {0.9f, 0.91f, 0.92f, 0.0f};
      s.hardness = 0.0f;
      break;
    case ParticlePreset::Snowfall:
      s.maxParticles = 600;
      // With an average life of 5 s this comes to 600 flakes, right at the cap. When the emitter
      // is full, update() drops the surplus instead of saving it.
      s.ratePerSecond = 120.0f;
      s.lifetime = {4.0f, 6.0f};
      s.speed = {0.1f, 0.3f};
      s.spreadDegrees = 180.0f;
      s.shape = EmitShape::Box;
      // Full extents centred on the emitter: flakes start up to 20 m to each side and 1 m above or
      // below it.
      s.shapeSize = {40.0f, 2.0f, 40.0f};
      // Gravity against drag gives flakes a gentle terminal speed of about 1 m/s.
      s.gravity = {0.0f, -1.2f, 0.0f};
      s.drag = 1.2f;
      s.startSize = {0.04f, 0.08f};
      s.endSizeFactor = 1.0f;
      // Flakes fade in, which hides the box they start from.
      s.startColor = {1.0f, 1.0f, 1.0f, 0.0f};
      s.midColor = {0.97f, 0.98f, 1.0f, 0.9f};
      s.endColor = {0.97f, 0.98f, 1.0f, 0.0f};
      s.hardness = 0.4f;
      break;
  }
  return s;
}

}  // namespace engine
