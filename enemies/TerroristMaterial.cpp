/*
 * Gives one skin to the listed figures, passing over empty references; RagdollInstantiate reaches
 * MaterialChange by its registered name.
 */
#include "enemies/TerroristMaterial.h"

void terroristMaterial::MaterialChange(engine::TerroristSkin mat) {
  for (const auto& figure : AllMat)
    if (engine::TerroristFigure* f = figure.get()) f->skin = mat;
}

void terroristMaterial::reflect(engine::TypeBuilder<terroristMaterial>& t) {
  t.field("AllMat", &terroristMaterial::AllMat).method("MaterialChange", &terroristMaterial::MaterialChange);
}
