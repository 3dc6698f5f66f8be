#include "engine/ui/SpriteSources.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

const engine::Image* SpriteSources::find(const std::string& name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second.empty() ? nullptr : &it->second;
  for (const auto& [prefix, source] : sources_) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // Kept even when empty, so a name no source can make is tried once, not every frame.
    engine::Image& made = made_[name] = source(name.substr(prefix.size()));
    if (made.empty()) return nullptr;
    ui_.registerSprite(name, {static_cast<float>(made.width), static_cast<float>(made.height)});
    return &made;
  }
  return nullptr;
}

}  // namespace engine::ui
