#pragma once
// A dog drawn from primitives, posed by the Animator on the same object (its state names Idle,
// Walk, Run, Ready, Bite and Death), or falling onto its side by itself when it is a dead body.
#include "engine/core/Component.h"
#include "engine/render/DogPose.h"
#include "engine/reflect/Registry.h"

namespace engine {

class DogFigure : public Component {
 public:
  /// A dead body: it falls over in its first moments and then lies still; no animator needed.
  bool dead = false;
  /// Seconds the fall of a dead body takes.
  float fallTime = 0.6f;
  /// A dead body falls onto its left side (the shot pushed it that way), else its right.
  bool fallLeft = false;

  void onUpdate() override;
  /// The hit reaction: a red-white flash and a flinch.
  void Flash() { flash_ = kFlashTime; }
  float flash() const { return flash_; }
  /// What it shows now.
  DogPose pose() const;
  static void reflect(TypeBuilder<DogFigure>& t);

  static constexpr float kFlashTime = 0.3f;

 private:
  glm::vec3 last_{0};
  bool hasLast_ = false;
  float stride_ = 0, flash_ = 0, deadFor_ = 0;
};

}  // namespace engine
