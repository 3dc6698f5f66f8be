/*
 * Draws a world's components through the renderer and keeps the GPU resources they share. Once
 * attach has supplied the renderer, lateFrame advances particles, tracers and decals, and render
 * draws and times a frame: camera and environment first, then meshes and figures, effects and
 * overlays. Static opaque meshes are merged on the first frame after a scene loads, while the
 * others are drawn one by one from cached unit meshes and materials. Those caches outlive a scene;
 * the merged batches, tracers and decals do not. installRender registers the component and
 * enumeration names and adds the layer to the world.
 */
#include "engine/render/RenderLayer.h"

#include <chrono>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DogFigure.h"
#include "engine/render/TerroristFigure.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/SoldierModel.h"
#include "engine/render/SoldierPose.h"
#include "engine/render/SoldierRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

glm::vec4 vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The numbers are fixed, so a surface is generated from the same arguments on each run. A new
// SurfaceTexture value needs a case here and a name in installRender.
Image textureImage(SurfaceTexture t) {
  switch (t) {
    case SurfaceTexture::Sand: return makeSandImage(256, 11);
    case SurfaceTexture::Concrete: return makeConcreteImage(256, 12);
    case SurfaceTexture::Brick: return makeBrickImage(256, {0.72f, 0.48f, 0.3f, 1}, {0.82f, 0.78f, 0.7f, 1}, 8, 13);
    case SurfaceTexture::Planks: return makePlanksImage(256, {0.55f, 0.38f, 0.24f, 1}, 6, 14);
    case SurfaceTexture::Snow: return makeSnowImage(256, 15);
    case SurfaceTexture::Noise: return makeNoiseImage(256, {0.8f, 0.8f, 0.8f, 1}, 0.15f, 8, 16);
    case SurfaceTexture::Checker: return makeCheckerImage(256, 8, {0.85f, 0.85f, 0.85f, 1}, {0.6f, 0.6f, 0.6f, 1});
    case SurfaceTexture::Stripes: return makeStripesImage(256, 8, {0.9f, 0.75f, 0.2f, 1}, {0.15f, 0.15f, 0.15f, 1});
    case SurfaceTexture::None: break;
  }
  // Reached for None. textureFor looks at the width of this default image to decide whether there
  // is a texture to create.
  return {};
}

// Builds the cache key for materialFor out of the fields that function copies into a Material. A
// field added there must be mixed in here too, or two renderers differing only in it would share
// whichever material was made first. The tint is left out because drawMeshes passes it with each
// draw.
std::size_t hashMaterial(const MeshRenderer& m) {
  std::size_t h = 0;
  // The shifted copies of h make the order count, so swapping the red and green values leads to a
  // different key rather than the same one.
  auto mix = [&h](auto v) { h ^= std::hash<decltype(v)>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (float f : {m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r, m.emission.g, m.emission.b, m.uvScale})
    mix(f);
  for (int i : {static_cast<int>(m.texture), static_cast<int>(m.blend), int(m.lit), int(m.castShadows), int(m.doubleSided)})
    mix(i);
  return h;
}

}  // namespace

RenderLayer::RenderLayer(World& world) : world_(world) {}
RenderLayer::~RenderLayer() = default;

// The window and renderer are kept as plain pointers and must outlive their use here. renderer_
// has to be set before setQualityLevel, which does nothing without it. The callback captures this
// layer, so the layer must still exist whenever the app reports a quality change.
void RenderLayer::attach(Window& window, Renderer& renderer) {
  window_ = &window;
  renderer_ = &renderer;
  soldiers_ = std::make_unique<SoldierRenderer>(renderer);
  setQualityLevel(world_.app().qualityLevel());
  world_.app().onQualityChanged([this](int level) { setQualityLevel(level); });
}

void RenderLayer::setQualityLevel(int level) {
  // A level set before attach is dropped here without harm, since attach asks the app for its
  // current level.
  if (renderer_) renderer_->setQuality(QualitySettings::forLevel(level));
}

// Only marks the work; drawFrame builds the batches when it next runs. Building appends to
// batches_, so an earlier scene's batches must already have gone through sceneUnloading.
void RenderLayer::sceneLoaded() { batchesBuilt_ = false; }

void RenderLayer::sceneUnloading() {
  // Only the merged meshes belong to the scene. Their materials come from the materials_ cache and
  // may serve the next scene, so they are not destroyed with them.
  if (renderer_)
    for (const Batch& b : batches_) renderer_->destroyMesh(b.mesh);
  batches_.clear();
  batchesBuilt_ = false;
  tracers_.clear();
  decals_.clear();
}

void RenderLayer::addTracer(const glm::vec3& from, const glm::vec3& to, const TracerSettings& settings) {
  tracers_.add(from, to, settings);
}

void RenderLayer::addDecal(const glm::vec3& point, const glm::vec3& normal, float size, const glm::vec4& color) {
  decals_.add(point, normal, size, color, world_.random().range(0.f, 6.283f));
}

// The first enabled camera tagged MainCamera wins, and failing that the first one found. Weapon
// cameras are passed over even when tagged. The result is null when no camera is left, which
// callers must check.
CameraComponent* RenderLayer::mainCamera() const {
  CameraComponent* first = nullptr;
  for (CameraComponent* c : world_.findObjectsOfType<CameraComponent>({.includeInactive = false, .includeDisabled = false})) {
    if (c->weapon) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// The fixed size stands in before attach, so projections still have a non-zero canvas to work
// with.
glm::vec2 RenderLayer::screenSize() const { return renderer_ ? renderer_->canvasSize() : glm::vec2(1280, 720); }

// With no main camera the result is (0, 0, −1) whatever the point.
glm::vec3 RenderLayer::worldToCanvas(const glm::vec3& world) const {
  CameraComponent* cam = mainCamera();
  if (!cam) return {0, 0, -1};
  return cam->camera().worldToScreenPoint(world, screenSize());
}

// Effects move on here and not in drawFrame, so drawing a frame twice does not advance them twice.
void RenderLayer::lateFrame() {
  const float dt = world_.time().deltaTime();
  for (ParticleSystem* p : world_.findObjectsOfType<ParticleSystem>()) p->step(dt);
  tracers_.update(dt);
  decals_.update(dt);
}

// Keyed by shape alone: one unit mesh serves all sizes, because drawMeshes scales it by the
// renderer's size in the matrix.
MeshId RenderLayer::meshFor(const MeshRenderer& m) {
  const int key = static_cast<int>(m.shape);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  return meshes_[key] = renderer_->createMesh(unitMeshOf(m.shape));
}

TextureId RenderLayer::textureFor(int texture) {
  auto it = textures_.find(texture);
  if (it != textures_.end()) return it->second;
  const Image img = textureImage(static_cast<SurfaceTexture>(texture));
  // The invalid id is stored as well, so an untextured surface is looked up next time like the
  // others.
  return textures_[texture] = img.width > 0 ? renderer_->createTexture(img) : TextureId{};
}

// Returns a shared material, so changing one through its handle would change each renderer with
// the same key.
MaterialId RenderLayer::materialFor(const MeshRenderer& m) {
  const std::size_t key = hashMaterial(m);
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second;
  Material mat;
  mat.color = vec(m.color);
  mat.emission = glm::vec3(m.emission.r, m.emission.g, m.emission.b);
  mat.texture = textureFor(static_cast<int>(m.texture));
  mat.uvScale = glm::vec2(1.0f);
  mat.blend = m.blend;
  mat.lit = m.lit;
  mat.castsShadows = m.castShadows;
  mat.doubleSided = m.doubleSided;
  return materials_[key] = renderer_->createMaterial(mat);
}

void RenderLayer::buildStaticBatches() {
  // The flag stays set until the scene changes. A static renderer that appears later is not
  // merged; drawMeshes draws it singly because its batched_ is still false.
  batchesBuilt_ = true;
  // One builder per parent: its pieces merge per material, and hiding the parent (a level, an
  // environment segment) hides them together.
  std::map<GameObject*, std::pair<MeshBuilder, std::map<std::uint32_t, MaterialId>>> groups;
  for (MeshRenderer* m : world_.findObjectsOfType<MeshRenderer>({.includeInactive = false, .includeDisabled = false})) {
    // A batch is drawn without weapon options, so weapon pieces stay out. Blended pieces stay out
    // too, as parts merged into one mesh cannot be ordered by depth separately.
    if (!m->isStatic || m->weapon || m->blend != BlendMode::Opaque) continue;
    // Pieces without a parent gather under the null key, and drawMeshes shows that group at all
    // times.
    auto& [builder, mats] = groups[m->gameObject().parent()];
    const MaterialId mat = materialFor(*m);
    // The builder sorts parts by a plain number, so mats keeps the full handle, generation
    // included, to give back when the batch is made.
    const std::uint32_t key = mat.index;
    mats[key] = mat;
    MeshPartOptions opt;
    // Textured pieces take their coordinates from world position, so the pattern can run on across
    // neighbouring pieces; untextured ones keep the mesh's own.
    opt.uvMapping = m->texture == SurfaceTexture::None ? UvMapping::Mesh : UvMapping::World;
    opt.uvScale = m->uvScale * 0.5f;
    // Size is applied first and the object's transform second, which bakes the vertices in world
    // space. That is why the batch is later drawn with an identity matrix.
    builder.add(key, unitMeshOf(m->shape), m->transform().localToWorldMatrix() * glm::scale(glm::mat4(1), m->size), opt);
    // From here drawMeshes skips this renderer, so later changes to its own transform or tint do
    // not reach the screen; only its parent's active state is consulted.
    m->batched_ = true;
  }
  for (auto& [parent, group] : groups) {
    auto& [builder, mats] = group;
    // Each group yields one mesh per material key, so a parent whose pieces use three materials
    // gives three batches.
    for (auto& [key, mesh] : builder.take()) batches_.push_back({Ref<GameObject>(parent), renderer_->createMesh(mesh), mats[key]});
  }
}

void RenderLayer::drawMeshes() {
  for (const Batch& b : batches_)
    if (!b.parent.get() || b.parent->activeInHierarchy()) renderer_->drawMesh(b.mesh, b.material, glm::mat4(1));
  for (MeshRenderer* m : world_.findObjectsOfType<MeshRenderer>({.includeInactive = false, .includeDisabled = false})) {
    if (m->batched_) continue;
    DrawOptions o;
    o.tint = vec(m->tint);
    o.weapon = m->weapon;
    // Weapon meshes cast no shadow here, whatever the component's own setting says.
    o.castsShadows = m->castShadows && !m->weapon;
    renderer_->drawMesh(meshFor(*m), materialFor(*m),
                        m->transform().localToWorldMatrix() * glm::scale(glm::mat4(1), m->size), o);
  }
  for (SoldierFigure* f : world_.findObjectsOfType<SoldierFigure>({.includeInactive = false, .includeDisabled = false})) {
    // worldBones takes this flag and can change it, so it must run before look.rifle is worked out
    // below.
    bool rifleShown = true;
    const SoldierBones bones = f->worldBones(rifleShown);
    const bool fallen = f->ragdoll;
    SoldierAppearance look = f->look == SoldierLook::Friendly ? SoldierAppearance::friendly()
                             : f->look == SoldierLook::Hostage ? SoldierAppearance::hostage()
                                                               : SoldierAppearance::enemy();
    // Both must agree: a look without a rifle does not gain one because the pose would show it.
    look.rifle = look.rifle && rifleShown;
    if (fallen) look.rim = glm::vec4(0.0f);  // the fallen are no longer a side to pick out
    // The flash is either fully on or off; the time left in it does not fade the colour.
    soldiers_->draw(bones, look, f->flash() > 0 ? 1.f : 0.f);
  }
  for (TerroristFigure* f : world_.findObjectsOfType<TerroristFigure>({.includeInactive = false, .includeDisabled = false})) {
    bool rifleShown = true;
    const SoldierBones bones = f->worldBones(rifleShown);
    SoldierAppearance look = f->appearance();
    look.rifle = rifleShown;
    // Another side's fighter: the enemies' rim while he stands.
    look.rim = f->ragdoll ? glm::vec4(0.0f) : SoldierAppearance::enemy().rim;
    soldiers_->draw(bones, look, f->flash() > 0 ? 1.f : 0.f);
  }
  for (DogFigure* d : world_.findObjectsOfType<DogFigure>({.includeInactive = false, .includeDisabled = false})) {
    // These bones are in the dog's own space, so each part is multiplied by root below, whereas
    // the soldiers' worldBones go to draw as they are.
    const DogBones bones = computeDogBones(d->pose());
    const glm::mat4 root = d->transform().localToWorldMatrix();
    // The flash is as brief as a soldier's; the flinch it starts lasts longer.
    const float flash = d->flash() > DogFigure::kFlashTime * 0.5f ? 1.f : 0.f;
    for (const DogPart& part : dogParts())
      soldiers_->drawPart(part.shape, root * dogPartMatrix(part, bones), dogColor(part.color), flash);
  }
}

void RenderLayer::drawEffects() {
  // Uses the same search as lateFrame, so the systems drawn are the ones stepped. Empty emitters
  // are skipped to save a draw call.
  for (ParticleSystem* p : world_.findObjectsOfType<ParticleSystem>())
    if (p->particleCount() > 0) renderer_->drawParticles(p->emitter());
  renderer_->drawTracers(tracers_);
  renderer_->drawDecals(decals_);
  // Tints follow the rest of the effects, so they are submitted after the scene they colour.
  // Several may be active, and each one visible enough is drawn.
  for (ScreenTint* t : world_.findObjectsOfType<ScreenTint>({.includeInactive = false, .includeDisabled = false}))
    if (t->color.a > 0.001f) renderer_->drawScreenTint(vec(t->color));
}

// This is the time spent on the calling thread. The GPU may still be working when the clock stops,
// as nothing here waits for it.
void RenderLayer::render() {
  const auto start = std::chrono::steady_clock::now();
  drawFrame();
  lastRenderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderLayer::drawFrame() {
  if (!renderer_) return;
  // Done before beginFrame, so the merged meshes exist by the time drawMeshes needs them in this
  // same frame.
  if (!batchesBuilt_) buildStaticBatches();
  Camera camera;
  // A fallback viewpoint, so a scene without a main camera still gets a complete frame.
  camera.position = {0, 2, -10};
  CameraComponent* main = mainCamera();
  if (main) camera = main->camera();
  // Later sources override earlier ones: a SceneLook replaces the whole classic environment, then
  // a Light replaces just its sun direction and colour. Reading the Light first would let the look
  // wipe it out.
  Environment env = Environment::classic();
  if (SceneLook* look = world_.findObjectOfType<SceneLook>()) env = look->environment();
  if (Light* sun = world_.findObjectOfType<Light>()) {
    env.sunDirection = sun->transform().forward();
    // Intensity is folded into the colour, so values may pass 1: (1, 0.8, 0.6) at intensity 1.5
    // becomes (1.5, 1.2, 0.9). The light's alpha is not used.
    env.sunColor = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
  }
  renderer_->beginFrame(camera, env);
  // Only the first enabled weapon camera counts. It is set before drawMeshes, which submits the
  // meshes marked as weapon.
  for (CameraComponent* c : world_.findObjectsOfType<CameraComponent>({.includeInactive = false, .includeDisabled = false}))
    if (c->weapon) {
      renderer_->setWeaponCamera(c->camera());
      break;
    }
  drawMeshes();
  drawEffects();
  // Overlays run after the effects and tints but before endFrame, so they can still draw into this
  // frame.
  for (auto& overlay : overlays_) overlay(*renderer_);
  renderer_->endFrame();
}

// Ties the names to the types and values in the code. A new enumeration value has no name in the
// registry until it is listed here, and renaming a string breaks whatever looks it up by the old
// one.
RenderLayer& installRender(World& world) {
  Registry& r = world.registry();
  r.enumeration<MeshShape>("MeshShape", {{"Box", MeshShape::Box}, {"Sphere", MeshShape::Sphere},
                                         {"Capsule", MeshShape::Capsule}, {"Cylinder", MeshShape::Cylinder},
                                         {"Cone", MeshShape::Cone}, {"Plane", MeshShape::Plane},
                                         {"Quad", MeshShape::Quad}, {"Wedge", MeshShape::Wedge}});
  r.enumeration<SurfaceTexture>("SurfaceTexture",
                                {{"None", SurfaceTexture::None}, {"Sand", SurfaceTexture::Sand},
                                 {"Concrete", SurfaceTexture::Concrete}, {"Brick", SurfaceTexture::Brick},
                                 {"Planks", SurfaceTexture::Planks}, {"Snow", SurfaceTexture::Snow},
                                 {"Noise", SurfaceTexture::Noise}, {"Checker", SurfaceTexture::Checker},
                                 {"Stripes", SurfaceTexture::Stripes}});
  r.enumeration<BlendMode>("BlendMode",
                           {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
  r.enumeration<LookPreset>("LookPreset", {{"Classic", LookPreset::Classic}, {"Snow", LookPreset::Snow}, {"Dusk", LookPreset::Dusk}});
  r.enumeration<SoldierLook>("SoldierLook",
                             {{"Enemy", SoldierLook::Enemy}, {"Friendly", SoldierLook::Friendly}, {"Hostage", SoldierLook::Hostage}});
  r.enumeration<ParticlePreset>(
      "ParticlePreset",
      {{"MuzzleFlash", ParticlePreset::MuzzleFlash}, {"ImpactSparks", ParticlePreset::ImpactSparks},
       {"ImpactDust", ParticlePreset::ImpactDust}, {"ImpactChips", ParticlePreset::ImpactChips},
       {"HitSparks", ParticlePreset::HitSparks}, {"BloodPuff", ParticlePreset::BloodPuff},
       {"ExplosionFlash", ParticlePreset::ExplosionFlash}, {"ExplosionFire", ParticlePreset::ExplosionFire},
       {"ExplosionSmoke", ParticlePreset::ExplosionSmoke}, {"ExplosionDebris", ParticlePreset::ExplosionDebris},
       {"Fire", ParticlePreset::Fire}, {"Smoke", ParticlePreset::Smoke}, {"WaterSplash", ParticlePreset::WaterSplash},
       {"WaterStream", ParticlePreset::WaterStream}, {"Steam", ParticlePreset::Steam},
       {"Snowfall", ParticlePreset::Snowfall}});
  r.add<CameraComponent>("Camera");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<Light>("Light");
  r.add<SceneLook>("SceneLook");
  r.add<ParticleSystem>("ParticleSystem");
  r.add<ScreenTint>("ScreenTint");
  r.add<SoldierFigure>("SoldierFigure");
  r.add<DogFigure>("DogFigure");
  r.enumeration<TerroristSkin>("TerroristSkin", {{"Black", TerroristSkin::Black}, {"Desert", TerroristSkin::Desert},
                                                 {"Earth", TerroristSkin::Earth}, {"Grey", TerroristSkin::Grey}});
  r.add<TerroristFigure>("TerroristFigure");
  // The world takes ownership, and the reference stays usable only as long as the world keeps the
  // system. The layer draws nothing until attach is called on it.
  auto& layer = world.addSystem(std::make_unique<RenderLayer>(world));
  world.provide<RenderLayer>(&layer);
  return layer;
}

}  // namespace engine
