#pragma once
// Where the harm came from: every hit with a known source lights a red arc at the edge of the
// screen on the side of the shooter (the top for in front, the bottom for behind), held for a
// moment and faded. The arc follows the view: turning toward the shooter brings it to the top.
//
// On a stretched HUD object under the controls; it makes its arc pieces (soft dots round an
// ellipse, which the UI draws without turning anything) as its children at start.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class FPSPlayer;

/// The side of the player's view a point lies on, on the ground plane: 0 ahead, 90 right, 180
/// behind, degrees. Without a player's camera, from `fallback`.
float viewBearing(const FPSPlayer* player, const engine::Transform& fallback, const glm::vec3& from);

class DamageArcs : public engine::Component {
 public:
  /// The player whose view the arcs follow (the scene's player when not set).
  engine::Ref<FPSPlayer> player;
  engine::Color color{0.9f, 0.04f, 0.02f, 0.9f};
  /// Pieces round the ellipse, the ellipse's half-axes and each piece's size (canvas units).
  int pieces = 44;
  glm::vec2 radius{606, 326};
  float pieceSize = 120;
  /// Half the arc's width, degrees; how long a hit stays full and then fades, seconds.
  float halfWidth = 38;
  float holdTime = 0.35f, fadeTime = 1.1f;

  /// A hit from a point in the world.
  void showHit(const glm::vec3& from);
  /// How strongly piece i shows now (0..1), and where it sits (canvas units from the centre).
  float strength(int i) const;
  glm::vec2 placeOf(int i) const;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::TypeBuilder<DamageArcs>& t);

 private:
  struct Hit {
    glm::vec3 from;
    double time;
  };
  void build();

  std::vector<Hit> hits_;
  std::vector<engine::Ref<engine::GameObject>> pieces_;
  std::vector<float> strength_;
};
