#pragma once
// The game's sounds by name ("rifle_shot"): recipes and WAV files of a folder, rendered or loaded
// when first asked for and kept.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundLibrary {
 public:
  /// Registers every recipe (<name>.json, parsed now) and WAV file (<name>.wav) of a folder.
  /// A recipe that does not parse is logged with its file and JSON path and left out; a missing
  /// folder is logged. Returns how many sounds were added.
  std::size_t loadFolder(const std::string& folder);
  /// Adds a clip made in code under a name (replacing one of that name).
  void add(const std::string& name, ClipPtr clip);

  /// The clip of that name, rendered or loaded on first use; nullptr (logged once per name) for
  /// an unknown name or a WAV file that does not load.
  ClipPtr get(const std::string& name);
  bool contains(const std::string& name) const { return entries_.count(name) != 0; }
  /// Names in alphabetical order.
  std::vector<std::string> names() const;
  /// Renders and loads everything not yet ready (for a loading screen).
  void prepareAll();

 private:
  struct Entry {
    std::optional<SoundRecipe> recipe;
    std::string wavPath;
    ClipPtr clip;
    bool failed = false;
  };
  std::map<std::string, Entry> entries_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
