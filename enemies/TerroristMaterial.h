#pragma once
// On an insurgent's ragdoll: the figures it dresses. The dead body wears the clothes the living
// one wore, whichever colours his kind was given.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TerroristFigure.h"
#include "engine/reflect/Registry.h"

class terroristMaterial : public engine::Component {
 public:
  /// The figures drawn for this body.
  std::vector<engine::Ref<engine::TerroristFigure>> AllMat;

  /// Every figure in AllMat takes the skin (a living figure's `skin`).
  void MaterialChange(engine::TerroristSkin mat);

  static void reflect(engine::TypeBuilder<terroristMaterial>& t);
};
