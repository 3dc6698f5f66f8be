/*
 * Tints and resizes the linked HUD pieces from the store's settings. apply() first has
 * keepStandard() copy the untouched colours, then works out each tint from those copies, not from
 * what is on screen, so repeated calls don't build on one another. Empty references are skipped.
 */
#include "gameplay/AccessHud.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "player/AccessSettings.h"
#include "player/Crosshair.h"
#include "player/DamageArcs.h"
#include "player/FPSPlayer.h"

void AccessHud::keepStandard() {
  // Only the first call may copy: after apply() has tinted the pieces, a second copy would take a
  // tinted colour for the standard one.
  if (kept_) return;
  kept_ = true;
  if (const Crosshair* c = crosshair.get()) crosshair_ = c->enemyColor;
  if (const DamageArcs* a = damageArcs.get()) arcs_ = a->color;
  if (const engine::ui::MiniMap* m = radar.get()) radar_ = m->iconColor;
  if (const FPSPlayer* p = world().findObjectOfType<FPSPlayer>()) kill_ = p->killMarkerColor;
  // An empty reference still adds a placeholder, so marks_[i] stays matched to enemyMarks[i].
  for (const auto& ref : enemyMarks) marks_.push_back(ref ? ref->color : engine::Color{});
}

void AccessHud::apply() {
  keepStandard();
  const engine::KeyValueStore* store = world().service<engine::KeyValueStore>();
  const ColorPreset preset = accessibility::colorPreset(store);
  auto tint = [preset](const engine::Color& standard) { return accessibility::enemyColor(preset, standard); };
  if (Crosshair* c = crosshair.get()) c->enemyColor = tint(crosshair_);
  if (DamageArcs* a = damageArcs.get()) a->color = tint(arcs_);
  if (engine::ui::MiniMap* m = radar.get()) m->setIconColor(tint(radar_));
  if (FPSPlayer* p = world().findObjectOfType<FPSPlayer>()) p->killMarkerColor = tint(kill_);
  // Marks added after the copy was taken have no kept colour and are left alone.
  for (std::size_t i = 0; i < enemyMarks.size() && i < marks_.size(); ++i)
    if (engine::ui::Image* image = enemyMarks[i].get()) image->color = tint(marks_[i]);

  const float scale = accessibility::hudScale(store);
  // Sets x and y outright, replacing the object's earlier local scale, so repeated calls don't
  // accumulate.
  auto resize = [](const std::vector<engine::Ref<engine::GameObject>>& objects, float s) {
    for (const auto& ref : objects)
      if (engine::GameObject* o = ref.get()) o->transform().setLocalScale(glm::vec3(s, s, 1));
  };
  resize(scaled, scale);
  // A scale of 1.2 gives 1.2 above but 1 here; 0.8 gives 0.8 in both.
  resize(shrunk, std::min(scale, 1.0f));
}

void AccessHud::reflect(engine::TypeBuilder<AccessHud>& t) {
  t.field("crosshair", &AccessHud::crosshair)
      .field("damageArcs", &AccessHud::damageArcs)
      .field("radar", &AccessHud::radar)
      .field("enemyMarks", &AccessHud::enemyMarks)
      .field("scaled", &AccessHud::scaled)
      .field("shrunk", &AccessHud::shrunk)
      .method("apply", &AccessHud::apply);
}
