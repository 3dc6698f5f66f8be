/*
 * Keeps a list of target and icon pairs and, in the late update, turns each target's offset from
 * the centre object into an anchored position for its icon. Registering only creates a hidden
 * icon; the late update is what places, shows and hides it. Markers find the map by a type search
 * in their world and register their own object.
 */
#include "engine/ui/MiniMap.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* MiniMap::registerObject(GameObject& object) {
  if (GameObject* existing = iconOf(object)) return existing;
  GameObject& icon = world().createObject("Icon " + object.name(), &gameObject());
  auto& rt = icon.addComponent<RectTransform>();
  // With anchors and pivot at the parent's centre, an anchored position of (0, 0) is the middle of
  // the map.
  rt.anchorAt(glm::vec2(0.5f));
  rt.sizeDelta = iconSize;
  auto& image = icon.addComponent<Image>();
  image.color = iconColor;
  image.sprite = iconSprite;
  image.raycastTarget = false;
  icon.setActive(false);  // placed and shown by the next late update
  icons_.push_back({Ref<GameObject>(&object), Ref<GameObject>(&icon)});
  return &icon;
}

void MiniMap::unregisterObject(GameObject& object) {
  std::erase_if(icons_, [this, &object](const Icon& i) {
    if (i.target.get() != &object) return false;
    if (GameObject* icon = i.icon.get()) world().destroy(*icon);
    return true;
  });
}

void MiniMap::setIconColor(const Color& color) {
  iconColor = color;
  for (const Icon& i : icons_)
    if (GameObject* icon = i.icon.get())
      if (auto* image = icon->getComponent<Image>()) image->color = color;
}

GameObject* MiniMap::iconOf(const GameObject& object) const {
  for (const Icon& i : icons_)
    if (i.target.get() == &object) return i.icon.get();
  return nullptr;
}

float MiniMap::rimRadius() const {
  if (radius > 0) return radius;
  const RectTransform* rt = gameObject().getComponent<RectTransform>();
  return rt ? 0.5f * rt->sizeDelta.x : 50.0f;
}

void MiniMap::onLateUpdate() {
  // Pairs that lost either end go first, because the placing loop below dereferences both refs
  // unchecked. An icon that outlived its target is destroyed here.
  std::erase_if(icons_, [this](const Icon& i) {
    if (i.target && i.icon) return false;
    if (GameObject* icon = i.icon.get()) world().destroy(*icon);
    return true;
  });
  GameObject* centre = player ? player.get() : world().findWithTag("Player");
  const float rim = rimRadius();
  // Ahead of the player is up on the map; without turning, world +Z is up.
  glm::vec2 forward{0.0f, 1.0f};
  if (centre && rotateWithPlayer) {
    const glm::vec3 f = centre->transform().forward();
    const float length = std::sqrt(f.x * f.x + f.z * f.z);
    // Looking almost straight up or down leaves no usable heading, so +Z stays up instead of
    // dividing by nearly zero.
    if (length > 1e-5f) forward = glm::vec2(f.x, f.z) / length;
  }
  // A quarter turn clockwise from forward: (0, 1) gives (1, 0).
  const glm::vec2 right{forward.y, -forward.x};
  for (const Icon& i : icons_) {
    GameObject& icon = *i.icon.get();
    const GameObject& target = *i.target.get();
    if (!centre || range <= 0 || !target.activeInHierarchy()) {
      icon.setActive(false);
      continue;
    }
    const glm::vec3 d = target.transform().position() - centre->transform().position();
    const glm::vec2 flat{d.x, d.z};
    // Dot products with right and forward give the offset as the player sees it, then world units
    // become canvas units. With range 50 and rim 100, a target 20 units ahead lands at (0, 40).
    glm::vec2 onMap = glm::vec2(flat.x * right.x + flat.y * right.y, flat.x * forward.x + flat.y * forward.y) *
                      (rim / range);
    const float distance = std::sqrt(onMap.x * onMap.x + onMap.y * onMap.y);
    if (distance > rim) {
      if (!clampToEdge) {
        icon.setActive(false);
        continue;
      }
      // Shortens the offset to the rim and keeps its direction: with rim 100, (120, 160) becomes
      // (60, 80).
      onMap *= rim / distance;
    }
    icon.setActive(true);
    if (auto* rt = icon.getComponent<RectTransform>()) rt->setAnchoredPosition(onMap);
  }
}

void MiniMapMarker::createIconOnActiveMap() {
  MiniMap* map = world().findObjectOfType<MiniMap>();
  if (!map) {
    logWarning("\"" + gameObject().name() + "\" has no active mini-map to show on");
    return;
  }
  map->registerObject(gameObject());
}

}  // namespace engine::ui
