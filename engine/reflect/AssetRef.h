#pragma once
// A named thing in content/: "template:soldier", "sound:rifle_shot", "sprite:button".
#include <string>

namespace engine {

struct AssetRef {
  std::string kind;
  std::string name;
  bool empty() const { return name.empty(); }
  std::string text() const { return empty() ? std::string() : kind + ":" + name; }
  bool operator==(const AssetRef&) const = default;
};

}  // namespace engine
