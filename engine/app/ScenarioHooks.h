#pragma once
// What the layers above the core plug into the scenario runner. An empty hook means the layer
// does not exist yet: its steps are accepted and reported as not available.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

struct ScenarioHooks {
  /// Touch down and up at the centre of the button the object holds; false (with the reason)
  /// when it cannot be clicked. Hidden or non-interactable buttons are not an error: nothing
  /// happens, as on screen.
  std::function<bool(const std::string& address, std::string& error)> click;
  /// {"down"|"move": [x, y], "finger": F} or {"up": true, "finger": F}.
  std::function<bool(const Json& touch, std::string& error)> touch;
  std::function<bool(const std::string& key, bool down, std::string& error)> key;
  /// Writes fields of the player's control record.
  std::function<bool(const Json& fields, std::string& error)> input;
  /// Changes the ad service's settings; false (with the reason) for a setting it does not have.
  std::function<bool(const Json& settings, std::string& error)> ads;
  std::function<void(bool on)> autoplay;
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  /// Analytics events sent since the run began, in order.
  std::function<std::vector<std::string>()> events;
};

}  // namespace engine
