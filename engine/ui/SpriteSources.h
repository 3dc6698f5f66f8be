#pragma once
// Pictures made in code for sprite names that start with a prefix ("thumb/weapon_m4"): a source
// makes a name's picture the first time it is asked for, and the picture is kept for the run,
// its size known to the UI for Image::setNativeSize.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Image.h"

namespace engine::ui {

class UiSystem;

class SpriteSources : public System {
 public:
  using Source = std::function<engine::Image(const std::string& rest)>;

  explicit SpriteSources(UiSystem& ui) : ui_(ui) {}
  void add(const std::string& prefix, Source source) { sources_.emplace_back(prefix, std::move(source)); }
  /// The picture made for this sprite name; null when no source makes it or it came out empty.
  const engine::Image* find(const std::string& name);

 private:
  UiSystem& ui_;
  std::vector<std::pair<std::string, Source>> sources_;
  std::map<std::string, engine::Image> made_;
};

}  // namespace engine::ui
