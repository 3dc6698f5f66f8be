// Frame assembly: collects submissions, culls and batches them, then runs the passes in order —
// shadow map, opaque world, sky, transparent world, effects, weapon, screen tint, canvas.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/EffectPass.h"
#include "engine/render/MeshPass.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyPass.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// One submitted mesh draw, kept as handles until endFrame looks them up. A material changed by
// updateMaterial before endFrame therefore affects draws already submitted, and a mesh destroyed
// in that time is skipped with a warning.
struct DrawItem {
  MeshId mesh;
  MaterialId material;
  glm::mat4 model;
  glm::vec4 tint;
  glm::vec4 flash;
  glm::vec4 rim;
  bool castsShadows;
  bool weapon;
};

// A draw resolved against live resources at the end of the frame.
struct Resolved {
  const GpuMesh* mesh;
  const Material* material;
  GLuint texture;
  // Points into Impl::items, so that vector must not grow or be cleared while the resolved lists
  // are in use. endFrame meets this by clearing inFrame first, which makes drawMesh refuse new
  // items.
  const DrawItem* item;
  std::uint64_t key;  // material, then mesh: equal keys share a batch
  float depth;
};

using Frustum = std::array<glm::vec4, 6>;

// Takes the six clip planes straight from the matrix. A point is inside when -w <= x <= w, and
// likewise for y and z, so each plane is the fourth row plus or minus another row, with its
// positive side inward. GLM indexes columns first, hence m[column][i] to read row i.
Frustum frustumPlanes(const glm::mat4& m) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Unit normals make the plane distances world units, which sphereVisible needs to compare them
  // with a radius.
  for (glm::vec4& p : f) p /= glm::length(glm::vec3(p));
  return f;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a distance of -1.5 is
// kept and -2.5 is dropped. Near a frustum corner a sphere outside may still pass, which costs a
// draw but loses nothing visible.
bool sphereVisible(const Frustum& f, const glm::vec3& c, float r) {
  for (const glm::vec4& p : f) {
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

// The longest basis column, used to grow a bounding radius. Scales of 1, 3 and 2 give 3, so a
// radius of 0.5 becomes 1.5 and still encloses a mesh stretched along one axis.
float maxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                             glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

InstanceData instanceOf(const DrawItem& item) {
  InstanceData d;
  std::memcpy(d.model, glm::value_ptr(item.model), sizeof(d.model));
  std::memcpy(d.tint, glm::value_ptr(item.tint), sizeof(d.tint));
  std::memcpy(d.flash, glm::value_ptr(item.flash), sizeof(d.flash));
  std::memcpy(d.rim, glm::value_ptr(item.rim), sizeof(d.rim));
  return d;
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(const GlFunctions& functions) : gl(functions) {}

  const GlFunctions& gl;
  HandlePool<GpuMesh, MeshId> meshes;
  HandlePool<GpuTexture, TextureId> textures;
  HandlePool<Material, MaterialId> materials;
  // One buffer shared by all meshes: its id is handed to each mesh upload, and endFrame refills it
  // once per frame with the instances of every pass.
  GlObject instanceBuffer;
  GpuTexture white;
  std::unique_ptr<Font> font;
  std::unique_ptr<Font> boldFont;
  GpuTexture fontAtlas;
  GpuTexture boldAtlas;
  MeshPass meshPass;
  ShadowMap shadowMap;
  SkyPass sky;
  EffectPass effects;
  CanvasPass canvasPass;
  SceneTarget target;

  bool inFrame = false;
  // This flag and warnedStale are not reset by beginFrame, so each warning appears at most once in
  // the renderer's life, not once per frame.
  bool warnedOutsideFrame = false;
  bool warnedStale = false;
  Camera camera;
  Camera weaponCamera;
  Environment environment;
  std::vector<DrawItem> items;
  EffectGeometry effectGeometry;
  // Screen tints collect here, apart from the canvas, so they stay under the 2D drawing even when
  // submitted after it.
  CanvasBatch overlay;
  CanvasBatch canvas;
  // Per-frame lists, kept to reuse their memory.
  std::vector<Resolved> opaque, transparent, weaponOpaque, weaponTransparent, casters;
  std::vector<MeshBatch> opaqueBatches, transparentBatches, weaponBatches, casterBatches;
  std::vector<InstanceData> instances;
  std::vector<LineSegment> lines;

  void warnStale(const char* what) {
    if (warnedStale) return;
    warnedStale = true;
    logWarning(std::string("renderer: skipped a draw with a destroyed or unknown ") + what +
               " (further ones are not reported)");
  }

  bool acceptDraw() {
    if (inFrame) return true;
    if (!warnedOutsideFrame) {
      warnedOutsideFrame = true;
      logWarning("renderer: drawing outside beginFrame/endFrame is ignored");
    }
    return false;
  }

  // Gives 0, OpenGL's name for no texture, when the handle finds nothing, so a missing texture
  // does not drop the draw as a missing mesh or material does.
  GLuint textureOf(TextureId id) const {
    const GpuTexture* t = textures.find(id);
    return t != nullptr ? t->texture.id() : 0;
  }

  // Appends the instances of `list` and cuts them into batches (by key, or by mesh only).
  void batch(std::vector<Resolved>& list, bool meshOnly, std::vector<MeshBatch>& out) {
    // Only neighbours are merged, so the list's order decides how well it batches and is itself
    // preserved. With 10 instances already stored, keys 5, 5, 7 give one batch starting at 10 with
    // two instances and one starting at 12 with one.
    for (std::size_t i = 0; i < list.size();) {
      std::size_t j = i + 1;
      const auto same = [&](const Resolved& a, const Resolved& b) {
        return meshOnly ? a.mesh == b.mesh : a.key == b.key;
      };
      while (j < list.size() && same(list[i], list[j])) ++j;
      // The start index is read before this run's instances are appended. Material and texture
      // come from the first item; in mesh-only batches the others may differ, which suits the
      // depth pass.
      MeshBatch b{list[i].mesh, list[i].material, list[i].texture,
                  static_cast<std::uint32_t>(instances.size()), static_cast<std::uint32_t>(j - i)};
      for (std::size_t k = i; k < j; ++k) instances.push_back(instanceOf(*list[k].item));
      out.push_back(b);
      i = j;
    }
  }
};

Renderer::Renderer(Window& window) : window_(window), impl_(std::make_unique<Impl>(window.gl())) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(Window& window, const RendererSettings& settings) {
  std::unique_ptr<Renderer> r(new Renderer(window));
  Impl& m = *r->impl_;
  const GlFunctions& gl = m.gl;
  // Must exist before the first createMesh, which passes this buffer's id to the upload.
  m.instanceBuffer = GlObject(gl, GlObject::Kind::Buffer);
  if (!m.meshPass.init(gl) || !m.shadowMap.init(gl) || !m.sky.init(gl) || !m.effects.init(gl) ||
      !m.canvasPass.init(gl) || !m.target.init(gl)) {
    logError("renderer: the shaders did not build (see above); nothing can be drawn");
    return nullptr;
  }
  Image white(1, 1, 4);
  white.setColor(0, 0, glm::vec4(1.0f));
  m.white = uploadTexture(gl, white, {true, false, false});
  // Either font may come back null. Its atlas then stays without a texture, and endFrame passes
  // the white texture in its place.
  m.font = Font::load(settings.fontPath);
  m.boldFont = Font::load(settings.boldFontPath);
  if (m.font) m.fontAtlas = uploadTexture(gl, m.font->atlas(), {false, true, true});
  if (m.boldFont) m.boldAtlas = uploadTexture(gl, m.boldFont->atlas(), {false, true, true});
  r->setQuality(settings.quality);
  return r;
}

// Refuses data that fails validation or has no indices, logging the reason and returning a default
// handle. Nothing is uploaded in that case.
MeshId Renderer::createMesh(const MeshData& mesh) {
  const std::string problem = mesh.validate();
  if (!problem.empty() || mesh.indices.empty()) {
    logError("renderer: refused a mesh: " + (problem.empty() ? std::string("it has no triangles") : problem));
    return {};
  }
  return impl_->meshes.add(uploadMesh(impl_->gl, mesh, impl_->instanceBuffer.id()));
}

void Renderer::destroyMesh(MeshId mesh) { impl_->meshes.remove(mesh); }

TextureId Renderer::createTexture(const Image& image, const TextureOptions& options) {
  if (image.empty()) {
    logError("renderer: refused an empty texture image");
    return {};
  }
  return impl_->textures.add(uploadTexture(impl_->gl, image, options));
}

void Renderer::destroyTexture(TextureId texture) { impl_->textures.remove(texture); }

MaterialId Renderer::createMaterial(const Material& material) { return impl_->materials.add(material); }

// Overwrites the material in its slot, so existing handles keep working and see the new values.
// Returns false when the handle finds no material.
bool Renderer::updateMaterial(MaterialId id, const Material& material) {
  Material* m = impl_->materials.find(id);
  if (m == nullptr) return false;
  *m = material;
  return true;
}

const Material* Renderer::findMaterial(MaterialId id) const { return impl_->materials.find(id); }
void Renderer::destroyMaterial(MaterialId id) { impl_->materials.remove(id); }

void Renderer::setQuality(const QualitySettings& quality) {
  quality_ = quality;
  impl_->shadowMap.ensureSize(quality.shadows ? quality.shadowMapSize : 0);
}

const Font* Renderer::font(bool bold) const { return bold ? impl_->boldFont.get() : impl_->font.get(); }

void Renderer::beginFrame(const Camera& camera, const Environment& environment) {
  Impl& m = *impl_;
  m.inFrame = true;
  m.camera = camera;
  // Resets the weapon view every frame, so setWeaponCamera has to be called after beginFrame to
  // have an effect.
  m.weaponCamera = camera;
  m.environment = environment;
  m.items.clear();
  // The window size is captured once here; endFrame uses this copy for the aspect ratio, scene
  // target and final viewport.
  screen_ = window_.size();
  stats_ = {};
  m.effectGeometry.begin(camera);
  const float scale = canvasScale();
  m.overlay.begin(glm::vec2(screen_), scale);
  m.canvas.begin(glm::vec2(screen_), scale);
}

void Renderer::setWeaponCamera(const Camera& camera) { impl_->weaponCamera = camera; }

void Renderer::drawMesh(MeshId mesh, MaterialId material, const glm::mat4& model,
                        const DrawOptions& options) {
  if (!impl_->acceptDraw()) return;
  // Counts submissions, including draws that endFrame later culls or skips.
  ++stats_.meshDraws;
  impl_->items.push_back({mesh, material, model, options.tint, options.flash, options.rim,
                          options.castsShadows, options.weapon});
}

void Renderer::drawParticles(const ParticleEmitter& emitter) {
  if (impl_->acceptDraw()) impl_->effectGeometry.addParticles(emitter);
}

void Renderer::drawLine(const LineSegment& line) {
  if (impl_->acceptDraw()) impl_->effectGeometry.addLine(line);
}

void Renderer::drawTracers(const TracerPool& tracers) {
  if (!impl_->acceptDraw()) return;
  impl_->lines.clear();
  tracers.segments(impl_->lines);
  for (const LineSegment& l : impl_->lines) impl_->effectGeometry.addLine(l);
}

void Renderer::drawDecals(const DecalPool& decals) {
  if (impl_->acceptDraw()) impl_->effectGeometry.addDecals(decals);
}

void Renderer::drawScreenTint(const glm::vec4& color) {
  if (impl_->acceptDraw()) impl_->overlay.addRect({{0.0f, 0.0f}, canvasSize()}, RectStyle{color});
}

void Renderer::drawRect(const Rect& rect, const RectStyle& style) {
  if (impl_->acceptDraw()) impl_->canvas.addRect(rect, style);
}

void Renderer::drawText(std::string_view text, const glm::vec2& position, const TextStyle& style) {
  if (impl_->acceptDraw()) impl_->canvas.addText(font(style.bold), text, position, style);
}

glm::vec2 Renderer::measureText(std::string_view text, const TextStyle& style) const {
  const Font* f = font(style.bold);
  return f != nullptr ? f->measure(text, style.size) : glm::vec2(0.0f);
}

void Renderer::pushClip(const Rect& rect) { impl_->canvas.pushClip(rect); }
void Renderer::popClip() { impl_->canvas.popClip(); }

float Renderer::canvasScale() const { return scaler_.scale(glm::vec2(window_.size())); }
glm::vec2 Renderer::canvasSize() const { return scaler_.canvasSize(glm::vec2(window_.size())); }

// Projects to window pixels, then divides by the canvas scale: at a scale of 1.5, pixel (960, 540)
// becomes (640, 360). The depth in z is left unscaled. Camera and size are those of the latest
// beginFrame.
glm::vec3 Renderer::worldToCanvasPoint(const glm::vec3& world) const {
  const glm::vec3 p = impl_->camera.worldToScreenPoint(world, glm::vec2(screen_));
  const float s = canvasScale();
  return {p.x / s, p.y / s, p.z};
}

void Renderer::endFrame() {
  Impl& m = *impl_;
  // A call without a matching beginFrame, or a second call in a row, draws nothing.
  if (!m.inFrame) return;
  m.inFrame = false;
  const GlFunctions& gl = m.gl;
  const float aspect = static_cast<float>(screen_.x) / static_cast<float>(screen_.y);
  const glm::mat4 viewProjection = m.camera.viewProjection(aspect);
  const Frustum frustum = frustumPlanes(viewProjection);
  const glm::vec3 eye = m.camera.position;
  const glm::vec3 forward = m.camera.forward();
  const bool shadows = quality_.shadows && quality_.shadowMapSize > 0;
  // The light's view must be fitted before the loop below, since covers() tests casters against
  // it.
  if (shadows) m.shadowMap.fit(m.camera, aspect, m.environment, quality_.shadowDistance);

  // Resolve, cull and sort into the lists each pass draws.
  auto& opaque = m.opaque;
  auto& transparent = m.transparent;
  auto& weaponOpaque = m.weaponOpaque;
  auto& weaponTransparent = m.weaponTransparent;
  auto& casters = m.casters;
  for (auto* list : {&opaque, &transparent, &weaponOpaque, &weaponTransparent, &casters}) list->clear();
  for (const DrawItem& item : m.items) {
    const GpuMesh* mesh = m.meshes.find(item.mesh);
    const Material* material = m.materials.find(item.material);
    if (mesh == nullptr) { m.warnStale("mesh"); continue; }
    if (material == nullptr) { m.warnStale("material"); continue; }
    const GLuint texture = m.textureOf(material->texture);
    const glm::vec3 center = glm::vec3(item.model * glm::vec4(mesh->boundsCenter, 1.0f));
    const float radius = mesh->boundsRadius * maxScale(item.model);
    // The material sits in the high half, so sorting groups by material first and by mesh within
    // it. Material 2 with mesh 5 gives 0x0000000200000005. The cast widens the index before the
    // shift.
    const std::uint64_t key = (static_cast<std::uint64_t>(item.material.index) << 32) | item.mesh.index;
    const Resolved r{mesh, material, texture, &item, key, glm::dot(center - eye, forward)};
    const bool blended = material->blend != BlendMode::Opaque;
    // Weapon draws use another camera, so the main frustum test would not apply to them. They also
    // leave before the caster test and throw no shadow.
    if (item.weapon) {
      (blended ? weaponTransparent : weaponOpaque).push_back(r);
      continue;
    }
    // Tested before view culling because an object outside the view can still throw its shadow
    // into it. Such an object counts as culled and is drawn in the shadow pass all the same.
    if (shadows && !blended && item.castsShadows && material->castsShadows &&
        m.shadowMap.covers(center, radius)) {
      casters.push_back(r);
    }
    if (!sphereVisible(frustum, center, radius)) {
      ++stats_.culled;
      continue;
    }
    (blended ? transparent : opaque).push_back(r);
  }
  const auto byKey = [](const Resolved& a, const Resolved& b) { return a.key < b.key; };
  const auto backToFront = [](const Resolved& a, const Resolved& b) { return a.depth > b.depth; };
  // Opaque draws are ordered for batching, since the depth test settles what is in front. Blended
  // ones must go far to near to mix correctly. Stable sorting keeps submission order on ties, so
  // equal depths do not swap between frames.
  std::stable_sort(opaque.begin(), opaque.end(), byKey);
  std::stable_sort(weaponOpaque.begin(), weaponOpaque.end(), byKey);
  std::stable_sort(transparent.begin(), transparent.end(), backToFront);
  std::stable_sort(weaponTransparent.begin(), weaponTransparent.end(), backToFront);
  // Depth drawing ignores materials, so casters are grouped by mesh alone, giving fewer batches.
  std::stable_sort(casters.begin(), casters.end(),
                   [](const Resolved& a, const Resolved& b) { return a.mesh < b.mesh; });

  m.instances.clear();
  auto& opaqueBatches = m.opaqueBatches;
  auto& transparentBatches = m.transparentBatches;
  auto& weaponBatches = m.weaponBatches;
  auto& casterBatches = m.casterBatches;
  for (auto* list : {&opaqueBatches, &transparentBatches, &weaponBatches, &casterBatches}) list->clear();
  m.batch(opaque, false, opaqueBatches);
  m.batch(transparent, false, transparentBatches);
  // Both weapon lists share one batch list, opaque first, so the blended parts mix over the
  // finished solid ones.
  m.batch(weaponOpaque, false, weaponBatches);
  m.batch(weaponTransparent, false, weaponBatches);
  m.batch(casters, true, casterBatches);
  gl.BindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer.id());
  // Uploaded once, after all batching, because every batch refers to a range of this single array.
  // Respecifying the storage each frame lets the driver avoid waiting for draws still reading the
  // old contents.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instances.size() * sizeof(InstanceData)),
                m.instances.empty() ? nullptr : m.instances.data(), GL_STREAM_DRAW);

  gl.FrontFace(GL_CW);  // our meshes wind so that a left-handed view sees fronts clockwise
  gl.CullFace(GL_BACK);
  // Sets the state outright, as the previous frame's later passes may have left it different. The
  // depth mask must be on for the depth clears below to work.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);

  if (shadows) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, m.shadowMap.framebuffer());
    gl.Viewport(0, 0, m.shadowMap.size(), m.shadowMap.size());
    gl.ClearDepthf(1.0f);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_CULL_FACE);  // thin walls and planes cast from both sides
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in patches.
    gl.PolygonOffset(1.5f, 3.0f);
    m.meshPass.beginDepth(m.shadowMap.lightViewProjection());
    for (const MeshBatch& b : casterBatches) m.meshPass.drawDepth(b, m.instanceBuffer.id(), stats_);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
  }
  gl.Enable(GL_CULL_FACE);

  // The returned size is that of the scene target, which can differ from the window under a
  // resolution scale, so the viewport follows it. It also replaces the shadow map's viewport.
  const glm::ivec2 view = m.target.bind(screen_, quality_.resolutionScale, quality_.fxaa);
  gl.Viewport(0, 0, view.x, view.y);
  const glm::vec3 fog = m.environment.fogColor;
  gl.ClearColor(fog.r, fog.g, fog.b, 1.0f);
  gl.ClearDepthf(1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  SceneLighting lighting;
  lighting.environment = &m.environment;
  lighting.eye = eye;
  lighting.viewForward = forward;
  lighting.shadowTexture = m.shadowMap.texture();
  if (shadows) {
    lighting.shadowMatrix = m.shadowMap.textureMatrix();
    // Keeps the setting within 1 to 3: 0 becomes 1 and 8 becomes 3.
    lighting.shadowTaps = std::clamp(quality_.shadowFilterTaps, 1, 3);
    lighting.shadowTexel = 1.0f / static_cast<float>(m.shadowMap.size());
    lighting.shadowDistance = quality_.shadowDistance;
    // One and a half shadow texels in world units, so the offset grows as the map covers more
    // ground per texel.
    lighting.normalOffset = m.shadowMap.texelWorldSize() * 1.5f;
  }
  m.meshPass.beginLit(viewProjection, lighting);
  for (const MeshBatch& b : opaqueBatches) m.meshPass.drawLit(b, m.instanceBuffer.id(), stats_);
  m.sky.draw(viewProjection, eye, m.environment, quality_.clouds);
  ++stats_.drawCalls;
  if (!transparentBatches.empty()) {
    // The sky was drawn in between, so the lit pass is set up again before more meshes. Drawing
    // after the sky lets transparent surfaces blend over it.
    m.meshPass.beginLit(viewProjection, lighting);
    for (const MeshBatch& b : transparentBatches) m.meshPass.drawLit(b, m.instanceBuffer.id(), stats_);
  }
  m.effectGeometry.finish();
  m.effects.draw(m.effectGeometry, viewProjection, eye, forward, m.environment, stats_);

  if (!weaponBatches.empty()) {
    // The weapon has its own field of view and never sinks into walls: fresh depth (the clear
    // obeys the depth mask, which blended draws left off).
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // The copy keeps the world's shadow data and environment; only the viewpoint changes to match
    // the weapon camera.
    SceneLighting weaponLighting = lighting;
    weaponLighting.eye = m.weaponCamera.position;
    weaponLighting.viewForward = m.weaponCamera.forward();
    m.meshPass.beginLit(m.weaponCamera.viewProjection(aspect), weaponLighting);
    for (const MeshBatch& b : weaponBatches) m.meshPass.drawLit(b, m.instanceBuffer.id(), stats_);
  }
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);

  m.target.present(screen_);
  // Restores the full window size for the canvas, after a scene that may have been drawn at
  // another resolution.
  gl.Viewport(0, 0, screen_.x, screen_.y);
  const auto sprite = [&](TextureId id) { return m.textureOf(id); };
  const GLuint fontTexture = m.fontAtlas.texture.isValid() ? m.fontAtlas.texture.id() : m.white.texture.id();
  const GLuint boldTexture = m.boldAtlas.texture.isValid() ? m.boldAtlas.texture.id() : m.white.texture.id();
  m.canvasPass.draw(m.overlay, screen_, m.white.texture.id(), fontTexture, boldTexture, sprite, stats_);
  m.canvasPass.draw(m.canvas, screen_, m.white.texture.id(), fontTexture, boldTexture, sprite, stats_);
  // Unbinds the vertex array so that buffer bindings made after the frame cannot alter its
  // recorded state.
  gl.BindVertexArray(0);
}

}  // namespace engine
