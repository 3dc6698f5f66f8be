/*
 * Starts the particles and the camera shake when the component is enabled, then books the object's
 * removal. showAt only instantiates the template; the rest follows from onEnable on the instance.
 */
#include "player/ExplosionEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneComponents.h"
#include "player/CameraControl.h"

void ExplosionEffect::onEnable() {
  for (engine::ParticleSystem* p : gameObject().getComponentsInChildren<engine::ParticleSystem>()) p->Play();
  shakeCamera();
  if (lifetime > 0 && std::isfinite(lifetime)) world().destroy(gameObject(), lifetime);
}

void ExplosionEffect::shakeCamera() {
  CameraControl* camera = world().findObjectOfType<CameraControl>();
  // The negated comparison turns away a NaN range as well as zero and below, since the range is a
  // divisor next.
  if (!camera || !(shakeRange > 0)) return;
  const float d = glm::distance(camera->transform().position(), transform().position());
  // With the defaults a blast 10 m away shakes by 4 * (1 - 10 / 25) = 2.4 degrees.
  const float amount = shakeStrength * std::clamp(1 - d / shakeRange, 0.f, 1.f);
  if (amount > 0) camera->Shake(amount);
}

engine::GameObject* ExplosionEffect::showAt(engine::World& world, glm::vec3 position) {
  return world.instantiate(kTemplate, position, glm::quat(1, 0, 0, 0));
}

void ExplosionEffect::reflect(engine::TypeBuilder<ExplosionEffect>& t) {
  t.field("shakeStrength", &ExplosionEffect::shakeStrength)
      .field("shakeRange", &ExplosionEffect::shakeRange)
      .field("lifetime", &ExplosionEffect::lifetime);
}
