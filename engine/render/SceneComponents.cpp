/*
 * Turns the settings that scene components hold into what drawing needs: camera values, unit
 * meshes, an environment, particle emitters and soldier bones. ParticleSystem builds its emitter
 * from the preset and its own overrides on first use, then hands it the object's transform before
 * emitting or stepping. SoldierFigure gathers motion and flash time in onLateUpdate; pose() joins
 * them with the animator's state, and worldBones() turns that into world-space bones, which the
 * ragdoll's bodies then override. The reflect functions register fields and methods under string
 * names.
 */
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
  // Reached only by a value that is no MeshShape enumerator, such as a bad number cast to the
  // enum.
  return makeBox();
}

// Built afresh on each call, so a moved object or changed field shows in the next camera() but not
// in a copy taken earlier.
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

// batched_ is left out on purpose of the field list: it is working state for RenderLayer, not a
// setting.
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
  // Each distance overrides on its own, so a scene can set one and keep the preset's other. Zero
  // counts as set, while -1 or NaN fails the test and leaves the preset's value.
  if (fogStart >= 0) e.fogStart = fogStart;
  if (fogEnd >= 0) e.fogEnd = fogEnd;
  return e;
}

void SceneLook::reflect(TypeBuilder<SceneLook>& t) {
  t.field("preset", &SceneLook::preset).field("fogStart", &SceneLook::fogStart).field("fogEnd", &SceneLook::fogEnd);
}

namespace {

// The colour over the whole life, each stage keeping the preset's opacity.
void tint(ParticleSettings& s, Color c) {
  // Opacity is multiplied, not replaced: a stage at 0.5 with c.a 0.8 ends at 0.4. Tinting the same
  // settings twice would therefore fade them twice.
  for (glm::vec4* stage : {&s.startColor, &s.midColor, &s.endColor}) *stage = glm::vec4(c.r, c.g, c.b, stage->a * c.a);
}

}  // namespace

// The overrides are read only while the emitter is being built. Changing burstCount, rateOverTime
// or sizeScale afterwards does nothing to an existing emitter; setColor is the way to recolour
// one.
ParticleEmitter& ParticleSystem::emitter() {
  if (!emitter_) {
    ParticleSettings s = particlePreset(preset);
    if (burstCount >= 0) s.burstCount = burstCount;
    if (rateOverTime >= 0) s.ratePerSecond = rateOverTime;
    if (startColor.r >= 0) tint(s, startColor);
    if (std::isfinite(sizeScale) && sizeScale > 0) s.startSize *= sizeScale;
    // The seed comes from the world's random generator, so creating an emitter also advances that
    // sequence for whoever draws from it next.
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
  // The transform goes in first so that a burst starts where the object is now, not where the last
  // step left the emitter.
  emitter().setTransform(transform().position(), transform().forward());
  // An effect with a rate keeps emitting until stopped; one without gives a single burst and never
  // has its playing flag set here.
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

void ParticleSystem::setColor(Color color) {
  if (!(color.r >= 0 && color.g >= 0 && color.b >= 0 && color.a >= 0)) return;  // NaN or unset
  // Stored before the emitter check, so a colour set early is picked up when emitter() builds the
  // settings.
  startColor = color;
  if (!emitter_) return;
  ParticleSettings s = emitter_->settings();
  // The stage colours restart from the preset because the current ones may already be tinted.
  // Without this, two calls with alpha 0.5 would leave a quarter of the preset's opacity.
  const ParticleSettings base = particlePreset(preset);
  s.startColor = base.startColor;
  s.midColor = base.midColor;
  s.endColor = base.endColor;
  tint(s, color);
  emitter_->setSettings(s);
}

// Stays true after Stop() until the last live particle is gone.
bool ParticleSystem::isPlaying() const { return emitter_ && (emitter_->isPlaying() || emitter_->particles().size() > 0); }
int ParticleSystem::particleCount() const { return emitter_ ? static_cast<int>(emitter_->particles().size()) : 0; }

void ParticleSystem::step(float dt) {
  if (!emitter_) return;
  // Going through emitter() rather than emitter_ refreshes the particle budget before the update.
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

SoldierState soldierStateNamed(const std::string& n) {
  static const std::pair<const char*, SoldierState> table[] = {
      {"Idle", SoldierState::Idle},     {"Walk", SoldierState::Walk},   {"Run", SoldierState::Run},
      {"Aim", SoldierState::Aim},       {"Fire", SoldierState::Fire},   {"Crouch", SoldierState::Crouch},
      {"Reload", SoldierState::Reload}, {"Hit", SoldierState::Hit},     {"Death", SoldierState::Death},
      {"TiedUp", SoldierState::TiedUp}, {"Flashed", SoldierState::Flashed}};
  // The match is exact and case-sensitive, so "idle" or "Run2" falls through to Idle.
  for (auto& [name, state] : table)
    if (n == name) return state;
  return SoldierState::Idle;
}

SoldierPose SoldierFigure::pose() const {
  SoldierPose pose;
  // Without an Animator, state and phase keep SoldierPose's defaults. Speed and stride date from
  // the last onLateUpdate.
  if (auto* a = gameObject().getComponent<Animator>()) {
    pose.state = soldierStateNamed(a->currentState(0));
    pose.phase = a->normalizedTime(0);
  }
  pose.aimYaw = aimYaw;
  pose.aimPitch = aimPitch;
  pose.moveSpeed = motion_.speed;
  pose.stridePhase = motion_.stride;
  pose.crouched = crouched;
  pose.armed = armed;
  return pose;
}

SoldierBones SoldierFigure::worldBones(bool& rifleShown) const {
  // The animated bones are computed even for a ragdoll, since they fill in for bodies that are
  // missing.
  SoldierBones bones = transformBones(transform().localToWorldMatrix(), computeSoldierBones(pose()));
  rifleShown = true;
  ragdollPose(bones, rifleShown);
  return bones;
}

void SoldierFigure::onLateUpdate() {
  const float dt = world().time().deltaTime();
  motion_.track(transform().position(), dt);
  // Clamped at zero: a flash of 0.15 s is down to 0.05 after two steps of 0.05 s, and a longer
  // step cannot make it negative.
  flash_ = std::max(0.f, flash_ - dt);
}

void SoldierFigure::placeBodiesOnPose() {
  // Once ragdoll is set, worldBones() reads the bodies themselves, so this has to be called before
  // the flag is switched on.
  if (ragdoll) return;
  bool rifleShown = true;
  placeBoneBodies(ragdollBones, worldBones(rifleShown));
}

bool SoldierFigure::ragdollPose(SoldierBones& bones, bool& rifleShown) const {
  rifleShown = true;
  if (!ragdoll) return false;
  bonesFromBodies(ragdollBones, bones, rifleShown);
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
