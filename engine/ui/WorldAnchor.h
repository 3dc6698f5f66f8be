#pragma once
// Places a widget at the screen point of a world position (floating health bars, rising score
// texts). The widget's pivot goes to the projected point plus screenOffset; its own anchored
// position is not used. Behind the camera, or with no camera, it is not drawn and not touched.
// An object with a WorldAnchor and no canvas above it is drawn on its own, under the canvases.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace engine::ui {

/// The camera's projection, provided as a world service by whoever owns the main camera
/// (world.provide<ScreenProjection>(&p)).
struct ScreenProjection {
  /// A world point to canvas units (x, y) and its depth in front of the camera (z; ≤ 0 behind).
  std::function<glm::vec3(const glm::vec3& world)> worldToCanvas;
};

class WorldAnchor : public Component {
 public:
  /// The object followed; empty follows this object's own world position.
  Ref<GameObject> target;
  /// Added to the target's position in the world (above a head).
  glm::vec3 worldOffset{0.0f};
  /// Added on screen, canvas units.
  glm::vec2 screenOffset{0.0f};

  void onEnable() override;

  static void reflect(TypeBuilder<WorldAnchor>& t) {
    t.field("target", &WorldAnchor::target)
        .field("worldOffset", &WorldAnchor::worldOffset)
        .field("screenOffset", &WorldAnchor::screenOffset);
  }
};

}  // namespace engine::ui
