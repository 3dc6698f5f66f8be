#pragma once
// The accessibility settings on the HUD, applied each time it comes on screen: the colour preset
// on everything that marks an enemy (the crosshair over one, a kill's hit marker, the arcs of
// the harm he does, his dots on the radar and the enemy counter's dot), and the HUD scale on the
// readouts and the crosshair (the touch controls keep the sizes of the player's layout).
//
// On the HUD's control root (HudRoot). The colours the pieces are made with are the standard
// preset; they are kept the first time, so a preset changed back is the standard again.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MiniMap.h"

class Crosshair;
class DamageArcs;

class AccessHud : public engine::Component {
 public:
  engine::Ref<Crosshair> crosshair;
  engine::Ref<DamageArcs> damageArcs;
  engine::Ref<engine::ui::MiniMap> radar;
  /// Other images that mark enemies.
  std::vector<engine::Ref<engine::ui::Image>> enemyMarks;
  /// Grown or shrunk with the HUD scale, each about its own pivot; `shrunk` ones have no room
  /// to grow and only shrink.
  std::vector<engine::Ref<engine::GameObject>> scaled, shrunk;

  void onEnable() override { apply(); }
  /// Reads the settings from the store and shows them.
  void apply();

  static void reflect(engine::TypeBuilder<AccessHud>& t);

 private:
  void keepStandard();
  bool kept_ = false;
  engine::Color crosshair_, arcs_, radar_, kill_;
  std::vector<engine::Color> marks_;
};
