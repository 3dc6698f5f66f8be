#pragma once
// Turns sound recipes into clips.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

/// Renders a recipe to interleaved samples (recipe.channels of them per frame, length × 44100
/// frames), scaled so the loudest sample equals recipe.peak. The same recipe always gives the
/// same samples.
std::vector<float> renderSound(const SoundRecipe& recipe);

/// renderSound as a clip named after the recipe.
ClipPtr synthesizeClip(const SoundRecipe& recipe);

}  // namespace engine
