#include "engine/render/SceneComponents.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"

namespace engine {

MeshData unitMeshOf(MeshShape s) {
  switch (s) {
    case MeshShape::Box: return makeBox();
    case MeshShape::Sphere: return makeSphere(0.5f, 20, 12);
    case MeshShape::Capsule: return makeCapsule(0.5f, 2.0f);
    case MeshShape::Cylinder: return makeCylinder(0.5f, 1.0f, 20);
    case MeshShape::Cone: return makeCone(0.5f, 1.0f, 20);
    case MeshShape::Plane: return makePlane(glm::vec2(1.0f), 1);
    case MeshShape::Quad: return makeQuad();
    case MeshShape::Wedge: return makeWedge();
  }
  return makeBox();
}

Camera CameraComponent::camera() const {
  Camera c;
  c.position = transform().position();
  c.rotation = transform().rotation();
  c.fieldOfView = fieldOfView;
  c.nearPlane = nearClipPlane;
  c.farPlane = farClipPlane;
  return c;
}

void CameraComponent::reflect(TypeBuilder<CameraComponent>& t) {
  t.field("fieldOfView", &CameraComponent::fieldOfView)
      .field("nearClipPlane", &CameraComponent::nearClipPlane)
      .field("farClipPlane", &CameraComponent::farClipPlane)
      .field("weapon", &CameraComponent::weapon);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("color", &MeshRenderer::color)
      .field("emission", &MeshRenderer::emission)
      .field("texture", &MeshRenderer::texture)
      .field("uvScale", &MeshRenderer::uvScale)
      .field("blend", &MeshRenderer::blend)
      .field("lit", &MeshRenderer::lit)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("isStatic", &MeshRenderer::isStatic)
      .field("weapon", &MeshRenderer::weapon)
      .field("doubleSided", &MeshRenderer::doubleSided)
      .field("tint", &MeshRenderer::tint);
}

void Light::reflect(TypeBuilder<Light>& t) { t.field("color", &Light::color).field("intensity", &Light::intensity); }

Environment SceneLook::environment() const {
  Environment e = preset == LookPreset::Snow ? Environment::snow()
                  : preset == LookPreset::Dusk ? Environment::dusk()
                                               : Environment::classic();
  if (fogStart >= 0) e.fogStart = fogStart;
  if (fogEnd >= 0) e.fogEnd = fogEnd;
  return e;
}

void SceneLook::reflect(TypeBuilder<SceneLook>& t) {
  t.field("preset", &SceneLook::preset).field("fogStart", &SceneLook::fogStart).field("fogEnd", &SceneLook::fogEnd);
}

ParticleEmitter& ParticleSystem::emitter() {
  if (!emitter_) {
    ParticleSettings s = particlePreset(preset);
    if (burstCount >= 0) s.burstCount = burstCount;
    if (rateOverTime >= 0) s.ratePerSecond = rateOverTime;
    if (startColor.r >= 0) s.startColor = glm::vec4(startColor.r, startColor.g, startColor.b, startColor.a);
    if (std::isfinite(sizeScale) && sizeScale > 0) s.startSize *= sizeScale;
    emitter_ = std::make_unique<ParticleEmitter>(s, static_cast<std::uint32_t>(world().random().range(1, 1 << 30)));
  }
  // Read each time: a quality chosen in the settings reaches effects that already exist.
  emitter_->setBudget(QualitySettings::forLevel(world().app().qualityLevel()).particleBudget);
  return *emitter_;
}

void ParticleSystem::onEnable() {
  if (playOnAwake) Play();
}
void ParticleSystem::onDisable() {
  if (emitter_) emitter_->setPlaying(false);
}

void ParticleSystem::Play() {
  emitter().setTransform(transform().position(), transform().forward());
  if (emitter().settings().ratePerSecond > 0) emitter().setPlaying(true);
  else emitter().emitBurst();
}

void ParticleSystem::Stop() {
  if (emitter_) emitter_->setPlaying(false);
}

void ParticleSystem::Emit(int count) {
  emitter().setTransform(transform().position(), transform().forward());
  emitter().emit(count);
}

bool ParticleSystem::isPlaying() const { return emitter_ && (emitter_->isPlaying() || emitter_->particles().size() > 0); }
int ParticleSystem::particleCount() const { return emitter_ ? static_cast<int>(emitter_->particles().size()) : 0; }

void ParticleSystem::step(float dt) {
  if (!emitter_) return;
  emitter().setTransform(transform().position(), transform().forward());
  emitter_->update(dt);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("preset", &ParticleSystem::preset)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("startColor", &ParticleSystem::startColor)
      .field("sizeScale", &ParticleSystem::sizeScale)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop)
      .method("Emit", &ParticleSystem::Emit)
      .method("isPlaying", &ParticleSystem::isPlaying);
}

void ScreenTint::reflect(TypeBuilder<ScreenTint>& t) { t.field("color", &ScreenTint::color); }

void SoldierFigure::onUpdate() {
  const float dt = world().time().deltaTime();
  const glm::vec3 p = transform().position();
  if (hasLast_ && dt > 0) {
    const glm::vec3 d = p - last_;
    const float v = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    speed_ += (v - speed_) * std::min(1.f, dt * 10);
    // One stride cycle is about 1.4 m of ground.
    stride_ = std::fmod(stride_ + std::sqrt(d.x * d.x + d.z * d.z) / 1.4f, 1.f);
  }
  last_ = p;
  hasLast_ = true;
  flash_ = std::max(0.f, flash_ - dt);
}

bool SoldierFigure::ragdollPose(SoldierBones& bones, bool& rifleShown) const {
  rifleShown = true;
  if (!ragdoll) return false;
  for (int i = 0; i < kSoldierBoneCount; ++i) {
    const auto b = static_cast<SoldierBone>(i);
    const GameObject* body = i < static_cast<int>(ragdollBones.size()) ? ragdollBones[i].get() : nullptr;
    if (!body || !body->activeInHierarchy()) {
      if (b == SoldierBone::Rifle) rifleShown = false;
      continue;
    }
    // A body sits on its part's centre; the bone's frame lies that far back along the part.
    bones[i] = body->transform().localToWorldMatrix() * glm::translate(glm::mat4(1), -soldierBoneShape(b).center);
  }
  return true;
}

void SoldierFigure::reflect(TypeBuilder<SoldierFigure>& t) {
  t.field("look", &SoldierFigure::look)
      .field("aimYaw", &SoldierFigure::aimYaw)
      .field("aimPitch", &SoldierFigure::aimPitch)
      .field("crouched", &SoldierFigure::crouched)
      .field("armed", &SoldierFigure::armed)
      .field("ragdollBones", &SoldierFigure::ragdollBones)
      .field("ragdoll", &SoldierFigure::ragdoll)
      .method("Flash", &SoldierFigure::Flash);
}

}  // namespace engine
