#pragma once
// Puts the current level's mission text into a localised label when the scene starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Localization.h"
#include "gameplay/SceneChecks.h"

class ChangeTranslationKey : public engine::Component {
 public:
  engine::Ref<engine::ui::Localize> missionDetail;

  void onStart() override;

  static void reflect(engine::TypeBuilder<ChangeTranslationKey>& t) {
    t.field("missionDetail", &ChangeTranslationKey::missionDetail);
  }

 private:
  SceneChecks checks_;
};
