#pragma once
// What a scene says about how it looks: cameras, primitive meshes, the sun and sky, particles,
// full-screen tints and soldier figures. They work headless too (nothing is drawn), so game
// code never asks whether there is a window.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/FigureBodies.h"
#include "engine/render/SoldierPose.h"
#include "engine/reflect/Registry.h"

namespace engine {

/// "Camera": the main view, or with `weapon` the first-person weapon view drawn over it.
class CameraComponent : public Component {
 public:
  float fieldOfView = 60, nearClipPlane = 0.05f, farClipPlane = 600;
  bool weapon = false;
  /// The camera math for this object's pose.
  Camera camera() const;
  static void reflect(TypeBuilder<CameraComponent>& t);
};

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Wedge };
/// The shape at unit size, as a MeshRenderer draws it before its size scales it.
MeshData unitMeshOf(MeshShape shape);
enum class SurfaceTexture { None, Sand, Concrete, Brick, Planks, Snow, Noise, Checker, Stripes };

/// A primitive shape with a material. Static ones are merged per parent and material when the
/// scene first draws, so a level is a handful of draw calls with world-mapped textures.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1};
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};
  SurfaceTexture texture = SurfaceTexture::None;
  float uvScale = 1;  // texture repeats per metre
  BlendMode blend = BlendMode::Opaque;
  bool lit = true, castShadows = true, isStatic = false, weapon = false, doubleSided = false;
  /// Multiplies the colour per object (team colours, a flash on hit).
  Color tint{1, 1, 1, 1};
  static void reflect(TypeBuilder<MeshRenderer>& t);

 private:
  friend class RenderLayer;
  bool batched_ = false;  // drawn as part of its parent's merged mesh
};

/// The sun: the object's forward is the light's direction.
class Light : public Component {
 public:
  Color color{1, 0.92f, 0.78f, 1};
  float intensity = 0.9f;
  static void reflect(TypeBuilder<Light>& t);
};

enum class LookPreset { Classic, Snow, Dusk };

/// The scene's sky, ambient light and fog.
class SceneLook : public Component {
 public:
  LookPreset preset = LookPreset::Classic;
  float fogStart = -1, fogEnd = -1;  // below 0: the preset's
  Environment environment() const;
  static void reflect(TypeBuilder<SceneLook>& t);
};

/// A particle effect that follows its object: bursts (Emit) and continuous emission (Play).
class ParticleSystem : public Component {
 public:
  ParticlePreset preset = ParticlePreset::ImpactDust;
  bool playOnAwake = false;
  int burstCount = -1;     // below 0: the preset's
  float rateOverTime = -1; // below 0: the preset's
  Color startColor{-1, -1, -1, -1};  // below 0: the preset's
  float sizeScale = 1;               // times the preset's particle sizes (a flash at the eye is small)

  void onEnable() override;
  void onDisable() override;
  void Play();
  void Stop();
  void Emit(int count);
  /// A new colour for the particles' whole life, the preset's fade kept (impact dust takes the
  /// colour of the surface it came off).
  void setColor(Color color);
  bool isPlaying() const;
  int particleCount() const;
  ParticleEmitter& emitter();
  void step(float dt);
  static void reflect(TypeBuilder<ParticleSystem>& t);

 private:
  std::unique_ptr<ParticleEmitter> emitter_;
};

/// A colour laid over the whole 3D view (pain flash, flashbang white-out, fades).
class ScreenTint : public Component {
 public:
  Color color{1, 1, 1, 0};
  static void reflect(TypeBuilder<ScreenTint>& t);
};

enum class SoldierLook { Enemy, Friendly, Hostage };

/// A soldier drawn from primitives, posed by the Animator on the same object (its state names
/// Idle, Walk, Run, Aim, Fire, Crouch, Reload, Hit, Death, Flashed), or by its ragdoll once it
/// falls. Its death puts the ragdoll's bodies on the pose drawn at that moment, so the ragdoll
/// falls from it.
class SoldierFigure : public Component {
 public:
  SoldierLook look = SoldierLook::Enemy;
  float aimYaw = 0, aimPitch = 0;
  bool crouched = false, armed = true;
  /// The physics bodies of the ragdoll in bone order (hips, spine, head, arms, legs, and the
  /// rifle last, which may be left out), each centred on its part as a collider is.
  BoneBodies ragdollBones;
  /// Drawn from the ragdoll's bodies instead of the animated pose.
  bool ragdoll = false;

  /// The bones of the ragdoll over the animated ones; false while not a ragdoll. A missing or
  /// hidden body keeps its animated bone, except the rifle, which then is not drawn at all.
  bool ragdollPose(SoldierBones& bones, bool& rifleShown) const;
  /// What the animator and the figure's own fields show now.
  SoldierPose pose() const;
  /// The bones to draw, in world space: the animated pose, or the ragdoll's.
  SoldierBones worldBones(bool& rifleShown) const;
  /// Moves the ragdoll's bodies onto the pose drawn now (the hit boxes keep their rest places
  /// while it stands: the arms held before the chest would take the shots meant for it).
  void placeBodiesOnPose();
  void onLateUpdate() override;
  void Flash() { flash_ = 0.15f; }
  float flash() const { return flash_; }
  float moveSpeed() const { return motion_.speed; }
  float stridePhase() const { return motion_.stride; }
  static void reflect(TypeBuilder<SoldierFigure>& t);

 private:
  GroundMotion motion_;
  float flash_ = 0;
};

/// The figure's state for an animator state's name (Idle for names it does not know).
SoldierState soldierStateNamed(const std::string& name);

}  // namespace engine
