#pragma once
// A showroom gun model that turns about its vertical axis (the shop's preview).
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class GunRotationcontroller : public engine::Component {
 public:
  /// Degrees per second of scaled time.
  float rotationSpeed = 60;

  void onUpdate() override;

  static void reflect(engine::TypeBuilder<GunRotationcontroller>& t) {
    t.field("rotationSpeed", &GunRotationcontroller::rotationSpeed);
  }
};
