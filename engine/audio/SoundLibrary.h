#pragma once
// The game's sounds by name ("rifle_shot"): recipes and WAV files of a folder, rendered or loaded
// when first asked for and kept. Rendering can also run ahead on a worker thread, so that a scene
// that starts its music does not wait for the synthesis.
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundLibrary {
 public:
  SoundLibrary() = default;
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;
  /// Waits for the worker's current sound, if one runs; the rest is left.
  ~SoundLibrary();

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
  /// Starts rendering every recipe not yet rendered on one worker thread, in name order. A `get`
  /// of a sound the worker has not reached renders it at once itself; one it is rendering waits
  /// for it. The clips are the same either way. In a web page, which runs without threads, this
  /// does nothing and every sound renders when first asked for.
  void renderInBackground();

 private:
  /// One recipe's rendering, taken by whichever thread comes first.
  struct Render {
    explicit Render(SoundRecipe r) : recipe(std::move(r)), result(done.get_future().share()) {}
    SoundRecipe recipe;
    std::atomic<bool> taken{false};
    std::promise<ClipPtr> done;
    std::shared_future<ClipPtr> result;
    /// Renders it when nobody has yet; true when this call did.
    bool runIfFree();
  };
  struct Entry {
    std::shared_ptr<Render> render;
    std::string wavPath;
    ClipPtr clip;
    bool failed = false;
  };
  std::map<std::string, Entry> entries_;
  std::set<std::string> reportedMissing_;
#if !defined(__EMSCRIPTEN__)
  // A web page runs without threads: there every sound renders when first asked for.
  std::jthread worker_;
#endif
};

}  // namespace engine
