#pragma once
// The HUD radar: registered objects (the level's enemies) show as icon images around the
// centre, placed by their position relative to the player and turned with the player's yaw so
// that straight ahead is up. Icons of hidden objects hide; those of destroyed objects go away.
// Objects beyond the range sit on the rim (or hide, without clampToEdge).
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"

namespace engine::ui {

class MiniMap : public Component {
 public:
  /// The centre; empty: the object tagged "Player".
  Ref<GameObject> player;
  /// World units from the centre to the rim.
  float range = 50.0f;
  /// Canvas units from the centre to the rim (in the map's own units); 0: half its width.
  float radius = 0.0f;
  glm::vec2 iconSize{14.0f};
  Color iconColor{0.9f, 0.2f, 0.15f, 1.0f};
  AssetRef iconSprite;
  bool rotateWithPlayer = true;
  bool clampToEdge = true;

  /// Adds an icon for the object (once); returns the icon's object.
  GameObject* registerObject(GameObject& object);
  void unregisterObject(GameObject& object);
  /// The icon of a registered object, or null.
  GameObject* iconOf(const GameObject& object) const;
  int iconCount() const { return static_cast<int>(icons_.size()); }
  /// The colour of every icon, those on the map already and those to come.
  void setIconColor(const Color& color);

  void onLateUpdate() override;

  static void reflect(TypeBuilder<MiniMap>& t) {
    t.field("player", &MiniMap::player)
        .field("range", &MiniMap::range)
        .field("radius", &MiniMap::radius)
        .field("iconSize", &MiniMap::iconSize)
        .field("iconColor", &MiniMap::iconColor)
        .field("iconSprite", &MiniMap::iconSprite)
        .field("rotateWithPlayer", &MiniMap::rotateWithPlayer)
        .field("clampToEdge", &MiniMap::clampToEdge)
        .method("iconCount", &MiniMap::iconCount);
  }

 private:
  struct Icon {
    Ref<GameObject> target;
    Ref<GameObject> icon;
  };
  float rimRadius() const;
  std::vector<Icon> icons_;
};

/// On an object that shows on the radar: its "createIconOnActiveMap" message puts it on the
/// first active MiniMap; hiding does not remove it (its icon hides), destroying does.
class MiniMapMarker : public Component {
 public:
  void createIconOnActiveMap();
  static void reflect(TypeBuilder<MiniMapMarker>& t) {
    t.method("createIconOnActiveMap", &MiniMapMarker::createIconOnActiveMap);
  }
};

}  // namespace engine::ui
