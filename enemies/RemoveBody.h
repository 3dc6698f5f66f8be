#pragma once
// On a ragdoll or dead body: removes it once it has lain for bodyStayTime, leaving the gun it
// dropped behind.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

class RemoveBody : public engine::Component {
 public:
  /// Game time on its first frame (counted from when it is first enabled).
  double startTime = 0;
  float bodyStayTime = 15;
  /// A gun pick-up carried by the body; it stays in the level.
  engine::Ref<engine::GameObject> GunPickup;

  void onStart() override;
  void onFixedUpdate() override;

  static void reflect(engine::TypeBuilder<RemoveBody>& t);
};
