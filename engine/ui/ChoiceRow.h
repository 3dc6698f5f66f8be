#pragma once
// A row of buttons of which one is the current choice (quality, difficulty): the chosen one's
// image wears one colour, the others another. A choice past the row leaves every one unchosen.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

inline void showChoice(const std::vector<Ref<Image>>& images, int chosen, Color selected, Color notSelected) {
  for (std::size_t i = 0; i < images.size(); ++i)
    if (Image* image = images[i].get()) image->color = static_cast<int>(i) == chosen ? selected : notSelected;
}

}  // namespace engine::ui
