#pragma once
// What the player hears, shown for those who cannot hear it: the sounds that matter (shots from
// off the screen, explosions, grenades, footsteps close by, the enemies' shouts and the dogs'
// barks; not a friend's) light a short arc of dots round the crosshair on the side they came from, fading in a
// second, and name themselves in a caption at the bottom of the screen ("[Gunfire, left]").
// Both follow the "Subtitles" setting (AccessSettings); they read the sounds the audio layer
// heard start, the same sounds the world plays.
//
// On a stretched HUD object; it makes its dots as its children at start. `caption` is the
// label the captions go to.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

class FPSPlayer;

class SoundCues : public engine::Component {
 public:
  /// The player whose view the cues follow (the scene's player when not set).
  engine::Ref<FPSPlayer> player;
  engine::Ref<engine::ui::Label> caption;
  /// A pale cyan, apart from every preset's enemy colour.
  engine::Color color{0.75f, 0.97f, 1, 1};
  /// Dots round the crosshair, the circle's radius and each dot's size (canvas units).
  int pieces = 48;
  float radius = 90, pieceSize = 12;
  /// Half the arc's width, degrees; how long a cue's arc lasts and how long its caption stays.
  float halfWidth = 32, fadeTime = 1, captionTime = 2.5f;
  /// Shown now: on (the setting), the latest caption and the side its sound came from.
  bool shown = false;
  std::string lastCaption;
  float lastBearing = 0;

  /// How strongly dot i shows now (0..1), and where it sits (canvas units from the centre).
  float strength(int i) const;
  glm::vec2 placeOf(int i) const;

  void onStart() override;
  void onUpdate() override;
  static void reflect(engine::TypeBuilder<SoundCues>& t);

 private:
  struct Cue {
    std::string text;
    glm::vec3 from;
    double time;
  };
  void build();
  void listen();
  void paint();
  std::vector<Cue> cues_;
  std::vector<engine::Ref<engine::GameObject>> pieces_;
  std::vector<float> strength_;
  std::uint64_t lastSerial_ = 0;
};
