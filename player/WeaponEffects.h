#pragma once
// What a shot leaves where it lands: the impact puff and sound chosen by the surface tag, a bullet
// mark from the pools, and the tracer streaks. One per weapon holder, shared by every weapon.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

/// The sounds, bullet marks and impact colouring of one surface, for gunshots and melee strikes.
struct SurfaceEffects {
  std::vector<engine::AssetRef> sounds;
  std::vector<engine::AssetRef> meleeSounds;
  /// ObjectPoolRegistry pool indices of the marks left on the surface.
  std::vector<int> marks;
  std::vector<int> meleeMarks;
  /// The drawn mark: sand takes a wide soft pock, metal a small dark dent.
  engine::Color markColor{0.1f, 0.09f, 0.08f, 0.9f};
  float markSize = 0.09f;
  /// The impact's own puff takes the colour of what was hit (dust off a pink wall is pink).
  bool dustFromSurface = false;

  static void reflect(engine::FieldSetBuilder<SurfaceEffects>& b) {
    b.field("sounds", &SurfaceEffects::sounds)
        .field("meleeSounds", &SurfaceEffects::meleeSounds)
        .field("marks", &SurfaceEffects::marks)
        .field("meleeMarks", &SurfaceEffects::meleeMarks)
        .field("markColor", &SurfaceEffects::markColor)
        .field("markSize", &SurfaceEffects::markSize)
        .field("dustFromSurface", &SurfaceEffects::dustFromSurface);
  }
};

class WeaponEffects : public engine::Component {
 public:
  // Impact particle objects, one per surface; shown again at each hit point.
  engine::Ref<engine::GameObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact,
      stoneImpact;
  SurfaceEffects dirtEffects, metalEffects, woodEffects, waterEffects, glassEffects, fleshEffects, stoneEffects;
  /// Sounds of a surface that has no tag of its own (it shows the metal impact).
  std::vector<engine::AssetRef> defaultImpactSounds;
  /// A tracer object (a particle effect) shown at the tracer's start along the shot; the streak
  /// itself is drawn by the renderer.
  engine::Ref<engine::GameObject> tracerParticles;
  /// The explosion effect for thrown explosives.
  engine::Ref<engine::GameObject> explosion;

  /// Impacts shown since the level started (every surface), for checks and the HUD's debug line.
  int impactsShown = 0;
  /// The surface of the latest impact as it was shown ("Metal" for an untagged one).
  std::string lastSurface;
  int tracersShown = 0;

  /// Impact objects the scene left unset are the children of "Impacts" named after the surface.
  void onCreate() override;

  /// The impact puff, sound and bullet mark of one hit. `volume` is chosen by the weapon.
  void ImpactEffects(const std::string& surfaceTag, glm::vec3 point, glm::vec3 normal, float volume, bool melee,
                     engine::Ref<engine::GameObject> hitObject);
  /// One tracer streak from `origin` to `end` (the hit point, or the end of the shot's range).
  void EmitTracer(glm::vec3 origin, glm::vec3 end);

  static void reflect(engine::TypeBuilder<WeaponEffects>& t);

 private:
  struct Surface {
    engine::GameObject* impact;
    const SurfaceEffects* effects;
  };
  Surface surfaceFor(const std::string& tag) const;
  void showAt(engine::GameObject& effect, glm::vec3 point, glm::vec3 normal) const;
  void layMark(const SurfaceEffects& effects, glm::vec3 point, glm::vec3 normal, bool melee,
               engine::GameObject* hitObject);
};
