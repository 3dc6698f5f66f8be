#pragma once
// A hostage level's objective, on the level's root: the hostages sit tied up; the player entering
// the trigger makes a soldier's molotov fly and the fires around them catch one by one; the
// countdown then runs until a shot breaks the water pipe, whose water puts the fires out in
// reverse order and frees the hostages.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

class HostageLevelController : public engine::Component {
 public:
  /// Lit in order around the hostages.
  std::vector<engine::Ref<engine::GameObject>> fireObjs;
  /// The thrown bottle; it carries a rigid body.
  engine::Ref<engine::GameObject> molotovObj;
  /// The intact pipe pieces, gone when the pipe breaks.
  std::vector<engine::Ref<engine::GameObject>> breakablePipObjs;
  /// One water stream per pipe piece, and at least four.
  std::vector<engine::Ref<engine::GameObject>> waterStreams;
  /// Steam, one per pipe piece.
  std::vector<engine::Ref<engine::GameObject>> smokeObjs;
  std::vector<engine::Ref<engine::Animator>> hostages;
  bool molotovFired = false;

  void onStart() override;

  void fireMolotove();
  engine::Routine fireHostages();
  engine::Routine breakThePipe();

  static void reflect(engine::TypeBuilder<HostageLevelController>& t);

 private:
  void show(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t i, bool shown, const char* field,
            const char* operation);
  SceneChecks checks_;
};
