/*
 * Fills the type registry with player components and their enumerations under fixed text names,
 * and installs the callback that runs a scenario's input step. The callback finds the InputControl
 * in the current world, checks the given names against its registered fields, then writes the
 * values through the same kind of field readers that PartLink uses. InputControl isn't added here,
 * so it must already be in the registry when an input step runs. A failed step returns false with
 * the reason in error.
 */
#include "player/PlayerTypes.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "player/AimAssist.h"
#include "player/CameraControl.h"
#include "player/Crosshair.h"
#include "player/DamageArcs.h"
#include "player/SoundCues.h"
#include "player/DamageZone.h"
#include "player/ExplosionEffect.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Footsteps.h"
#include "player/Ironsights.h"
#include "player/InputControl.h"
#include "player/LevelLoadFade.h"
#include "player/LevelVolumes.h"
#include "player/LowHealthWarning.h"
#include "player/MovingElevator.h"
#include "player/MovingPlatform.h"
#include "player/PadControls.h"
#include "player/PadHud.h"
#include "player/PainFade.h"
#include "player/ScopeView.h"
#include "player/UI_Aim.h"

void registerPlayerTypes(engine::World& world) {
  engine::Registry& r = world.registry();
  r.enumeration<SprintMode>("SprintMode", {{"hold", SprintMode::hold}, {"toggle", SprintMode::toggle}, {"both", SprintMode::both}});
  r.enumeration<ZoomMode>("ZoomMode", {{"hold", ZoomMode::hold}, {"toggle", ZoomMode::toggle}, {"both", ZoomMode::both}});
  r.enumeration<AimAssistLevel>("AimAssistLevel", {{"Off", AimAssistLevel::Off}, {"Light", AimAssistLevel::Light},
                                                   {"Strong", AimAssistLevel::Strong}});
  r.enumeration<LookCurve>("LookCurve", {{"Linear", LookCurve::Linear}, {"Fast", LookCurve::Fast}});
  r.enumeration<GyroMode>("GyroMode", {{"Off", GyroMode::Off}, {"WhileAiming", GyroMode::WhileAiming},
                                       {"Always", GyroMode::Always}});
  r.add<AimAssist>("AimAssist");
  r.add<PadControls>("PadControls");
  r.add<PadHud>("PadHud");
  // PlayerWeapons links to this type by the same string. If the two differ, the registry lookup
  // finds nothing, the link stays empty and the walker's states read as fallbacks, with no error
  // at compile time.
  r.add<FPSRigidBodyWalker>("FPSRigidBodyWalker");
  r.add<CameraControl>("CameraControl");
  r.add<ExplosionEffect>("ExplosionEffect");
  r.add<Footsteps>("Footsteps");
  r.add<PainFade>("PainFade");
  r.add<LevelLoadFade>("LevelLoadFade");
  r.add<DamageZone>("DamageZone");
  r.add<LadderVolume>("LadderVolume");
  r.add<WaterVolume>("WaterVolume");
  r.add<MovingPlatform>("MovingPlatform");
  r.add<MovingElevator>("MovingElevator");
  r.add<UI_Aim>("UI_Aim");
  r.add<Crosshair>("Crosshair");
  r.add<ScopeView>("ScopeView");
  r.add<DamageArcs>("DamageArcs");
  r.add<SoundCues>("SoundCues");
  r.add<LowHealthWarning>("LowHealthWarning");
}

void bootPlayer(engine::Application& app) {
  // Only the application is captured, by reference, so it has to outlive the hook. The world and
  // the record are looked up on each call, so no pointer is kept from one step to the next.
  app.scenarioHooks().input = [&app](const engine::Json& fields, std::string& error) {
    if (!fields.is_object()) {
      error = "input takes an object of InputControl fields";
      return false;
    }
    engine::World& world = app.world();
    InputControl* record = world.findObjectOfType<InputControl>();
    if (!record) {
      error = "no active player carries an InputControl";
      return false;
    }
    const engine::TypeInfo* type = world.registry().find("InputControl");
    if (!type) {
      error = "InputControl is not a registered type";
      return false;
    }
    // Every name is checked before anything is written, so a bad step changes nothing.
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (!type->findField(it.key())) {
        error = "InputControl has no field \"" + it.key() + "\"";
        return false;
      }
    engine::ReadContext ctx = world.readContext();
    // The check above covers names, not values. A value its field refuses ends the step here, and
    // the fields written before it in this loop keep their new values.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const engine::FieldInfo* f = type->findField(it.key());
      if (!f->read(static_cast<engine::Component*>(record), it.value(), ctx)) {
        error = "InputControl." + it.key() + ": " + ctx.error;
        return false;
      }
    }
    return true;
  };
}
