#pragma once
// The player's sights. So far only the reloading flag that the zoom button respects; aiming and
// zoom modes come with the player's health and sights work.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

class Ironsights : public engine::Component {
 public:
  /// A reload is running (zoom is refused meanwhile).
  bool reloading = false;

  static void reflect(engine::TypeBuilder<Ironsights>& t) { t.field("reloading", &Ironsights::reloading); }
};
