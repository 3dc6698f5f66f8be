/*
 * Turns one hit or shot into what the player sees and hears. ImpactEffects asks surfaceFor for the
 * puff and settings that belong to the tag, tints and restarts the puff, plays a random sound, and
 * passes marking surfaces on to layMark. The puffs are single shared objects that are moved to the
 * newest hit, while the marks come from the renderer and the pools and pile up independently.
 * EmitTracer is a separate path that only draws a streak and restarts the tracer object. A missing
 * renderer, audio layer or pool registry drops just its own part of the effect.
 */
#include "player/WeaponEffects.h"

#include <cmath>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SceneComponents.h"
#include "player/ObjectPoolRegistry.h"

namespace {

// A blade or butt stroke leaves a mark this many times a bullet's.
constexpr float kMeleeMarkScale = 2.0f;

// A rotation whose forward (+Z) is `dir`; identity for a zero direction.
glm::quat facing(glm::vec3 dir) {
  // Written as a negated comparison so a NaN length also falls into the identity case.
  const float len = glm::length(dir);
  if (!(len > 1e-6f) || !std::isfinite(len)) return glm::quat(1, 0, 0, 0);
  dir /= len;
  // A look rotation breaks down when forward and up are parallel, so within about 8 degrees of
  // vertical, as on floors and ceilings, Z serves as up instead.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(dir, up);
}

// The colour a surface shows: its own mesh's, else its first part's (a house's body, a crate's
// box); none for an object that draws nothing.
std::optional<engine::Color> surfaceColor(const engine::GameObject& hit) {
  const engine::MeshRenderer* mesh = hit.getComponent<engine::MeshRenderer>();
  if (!mesh) mesh = hit.getComponentInChildren<engine::MeshRenderer>();
  if (!mesh) return std::nullopt;
  // Colour and tint multiply per channel, so a 0.8 red under a 0.5 tint gives 0.4. Alpha is fixed
  // at 1, so glass doesn't make its dust transparent.
  const engine::Color c = mesh->color, t = mesh->tint;
  return engine::Color{c.r * t.r, c.g * t.g, c.b * t.b, 1};
}

}  // namespace

void WeaponEffects::onCreate() {
  const std::pair<engine::Ref<engine::GameObject>*, const char*> named[] = {
      {&dirtImpact, "Impacts/Dirt"},   {&metalImpact, "Impacts/Metal"}, {&woodImpact, "Impacts/Wood"},
      {&waterImpact, "Impacts/Water"}, {&glassImpact, "Impacts/Glass"}, {&fleshImpact, "Impacts/Flesh"},
      {&stoneImpact, "Impacts/Stone"}, {&tracerParticles, "Tracer"}};
  // Only empty references are looked up, so an object assigned in the scene wins over the child of
  // the same role.
  for (auto [ref, path] : named)
    if (!*ref) *ref = gameObject().findChild(path);
}

WeaponEffects::Surface WeaponEffects::surfaceFor(const std::string& tag) const {
  if (tag == "Dirt") return {dirtImpact.get(), &dirtEffects};
  if (tag == "Wood") return {woodImpact.get(), &woodEffects};
  if (tag == "Water") return {waterImpact.get(), &waterEffects};
  if (tag == "Glass") return {glassImpact.get(), &glassEffects};
  if (tag == "Flesh") return {fleshImpact.get(), &fleshEffects};
  if (tag == "Stone") return {stoneImpact.get(), &stoneEffects};
  if (tag == "Metal") return {metalImpact.get(), &metalEffects};
  // An unknown tag borrows the metal puff but has null effects. ImpactEffects reads that null as
  // "use the default sounds and leave no mark", so it must stay distinct from a real Metal hit.
  return {metalImpact.get(), nullptr};
}

void WeaponEffects::showAt(engine::GameObject& effect, glm::vec3 point, glm::vec3 normal) const {
  effect.transform().setPosition(point);
  effect.transform().setRotation(facing(normal));
  // Shown again so a puff that is still playing starts over at the new point.
  effect.setActive(false);
  effect.setActive(true);
}

void WeaponEffects::ImpactEffects(const std::string& surfaceTag, glm::vec3 point, glm::vec3 normal, float volume,
                                  bool melee, engine::Ref<engine::GameObject> hitObject) {
  const Surface s = surfaceFor(surfaceTag);
  ++impactsShown;
  lastSurface = s.effects ? surfaceTag : "Metal";
  // The struck object may be null; the dust then keeps its present colour and the mark gets no
  // parent.
  engine::GameObject* hit = hitObject.get();
  if (s.impact) {
    // The colour is set before showAt restarts the puff, so the new burst starts with it. The puff
    // is shared, so an object without a mesh leaves the colour of an earlier hit in place.
    if (s.effects && s.effects->dustFromSurface && hit)
      if (auto* dust = s.impact->getComponent<engine::ParticleSystem>())
        if (const auto color = surfaceColor(*hit)) dust->setColor(*color);
    showAt(*s.impact, point, normal);
  }

  // A melee strike on a surface without melee sounds falls back to the gunshot sounds, so only
  // surfaces that differ need a second list.
  const std::vector<engine::AssetRef>& sounds =
      s.effects ? (melee && !s.effects->meleeSounds.empty() ? s.effects->meleeSounds : s.effects->sounds)
                : defaultImpactSounds;
  if (!sounds.empty())
    if (auto* audio = world().service<engine::AudioLayer>()) {
      // The index is valid only because the list was checked for being non-empty and the upper
      // bound is excluded from the draw.
      const auto& clip = sounds[world().random().range(0, static_cast<int>(sounds.size()))];
      audio->playClipAtPoint(clip, point, volume);
    }

  // Hard surfaces keep a mark; flesh and water don't.
  if (s.effects && surfaceTag != "Flesh" && surfaceTag != "Water") layMark(*s.effects, point, normal, melee, hit);
}

void WeaponEffects::layMark(const SurfaceEffects& effects, glm::vec3 point, glm::vec3 normal, bool melee,
                            engine::GameObject* hitObject) {
  // With the default markSize of 0.09 a bullet leaves 0.09 and a melee strike 0.18. A size of 0
  // turns the drawn decal off but not the pooled mark below.
  const float size = effects.markSize * (melee ? kMeleeMarkScale : 1.0f);
  if (auto* render = world().service<engine::RenderLayer>(); render && size > 0) {
    const engine::Color c = effects.markColor;
    // The small lift along the normal keeps the decal from fighting with the surface for depth.
    render->addDecal(point + normal * 0.005f, normal, size, glm::vec4(c.r, c.g, c.b, c.a));
  }
  const std::vector<int>& marks = melee && !effects.meleeMarks.empty() ? effects.meleeMarks : effects.marks;
  ObjectPoolRegistry* pools = ObjectPoolRegistry::instance.get();
  // The decal is already drawn here, so a surface without pool marks still shows one.
  if (marks.empty() || !pools) return;
  const int pool = marks[world().random().range(0, static_cast<int>(marks.size()))];
  // The mark sits a hair off the surface, facing out of it, and rides on what it marks.
  engine::GameObject* mark = pools->SpawnPooledObj(pool, point + normal * 0.01f, facing(-normal)).get();
  if (mark && hitObject) mark->setParent(hitObject, true);
}

void WeaponEffects::EmitTracer(glm::vec3 origin, glm::vec3 end) {
  // Counted even when neither a renderer nor a tracer object is there to show it.
  ++tracersShown;
  if (auto* render = world().service<engine::RenderLayer>()) render->addTracer(origin, end);
  // The unnormalised difference is enough because facing normalises it, and a shot of zero length
  // gives the identity rotation.
  if (engine::GameObject* tracer = tracerParticles.get()) showAt(*tracer, origin, end - origin);
}

void WeaponEffects::reflect(engine::TypeBuilder<WeaponEffects>& t) {
  t.field("dirtImpact", &WeaponEffects::dirtImpact)
      .field("metalImpact", &WeaponEffects::metalImpact)
      .field("woodImpact", &WeaponEffects::woodImpact)
      .field("waterImpact", &WeaponEffects::waterImpact)
      .field("glassImpact", &WeaponEffects::glassImpact)
      .field("fleshImpact", &WeaponEffects::fleshImpact)
      .field("stoneImpact", &WeaponEffects::stoneImpact)
      .field("dirtEffects", &WeaponEffects::dirtEffects)
      .field("metalEffects", &WeaponEffects::metalEffects)
      .field("woodEffects", &WeaponEffects::woodEffects)
      .field("waterEffects", &WeaponEffects::waterEffects)
      .field("glassEffects", &WeaponEffects::glassEffects)
      .field("fleshEffects", &WeaponEffects::fleshEffects)
      .field("stoneEffects", &WeaponEffects::stoneEffects)
      .field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds)
      .field("tracerParticles", &WeaponEffects::tracerParticles)
      .field("explosion", &WeaponEffects::explosion)
      .field("impactsShown", &WeaponEffects::impactsShown)
      .field("lastSurface", &WeaponEffects::lastSurface)
      .field("tracersShown", &WeaponEffects::tracersShown);
}
