/*
 * Maps names to sounds that start as a parsed recipe, a WAV path or a finished clip, and get()
 * turns the first two into a clip on first use. A Render is shared between the library and its
 * worker thread: an atomic flag decides who synthesizes, and a future hands the clip over. The map
 * itself has no lock, so the worker never touches it.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

namespace engine {

std::size_t SoundLibrary::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    logError("sound library: folder " + folder + " does not exist");
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(folder, ec))
    if (item.is_regular_file()) files.push_back(item.path());
  // Directory order is unspecified. Sorted, shot.json comes before shot.wav, so the WAV file
  // reliably replaces the recipe of the same name.
  std::sort(files.begin(), files.end());
  std::size_t added = 0;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    if (file.extension() == ".json") {
      auto recipe = loadSoundRecipe(file.string(), name);
      if (!recipe) continue;
      entries_[name] = Entry{std::make_shared<Render>(std::move(*recipe)), {}, nullptr, false};
    } else if (file.extension() == ".wav") {
      entries_[name] = Entry{nullptr, file.string(), nullptr, false};
    } else {
      continue;
    }
    ++added;
  }
  return added;
}

void SoundLibrary::add(const std::string& name, ClipPtr clip) {
  entries_[name] = Entry{nullptr, {}, std::move(clip), false};
}

ClipPtr SoundLibrary::get(const std::string& name) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    if (reportedMissing_.insert(name).second) logError("sound library: no sound named '" + name + "'");
    return nullptr;
  }
  Entry& entry = found->second;
  // The failed flag stops a broken sound from being loaded again at each request.
  if (!entry.clip && !entry.failed) {
    if (entry.render) {
      entry.render->runIfFree();
      // Ready at once if the line above rendered it; otherwise blocks until the worker has
      // finished this sound.
      entry.clip = entry.render->result.get();
      entry.render.reset();
    } else if (!entry.wavPath.empty()) {
      entry.clip = AudioClip::loadWav(entry.wavPath, name);
    }
    entry.failed = !entry.clip;
  }
  return entry.clip;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

void SoundLibrary::prepareAll() {
  // get() changes entries but neither adds nor removes any, so the loop stays valid.
  for (const auto& [name, entry] : entries_) (void)get(name);
}

bool SoundLibrary::Render::runIfFree() {
  // exchange returns the old value, so only the first caller sees false and renders.
  if (taken.exchange(true)) return false;
  ClipPtr clip;
  try {
    clip = synthesizeClip(recipe);
  } catch (const std::exception&) {
    // Out of memory for a long recipe: the sound is missing, as a broken one is, and nobody waits
    // forever for it.
  }
  done.set_value(std::move(clip));
  return true;
}

void SoundLibrary::renderInBackground() {
#if defined(__EMSCRIPTEN__)
  return;
#else
  // A finished thread stays joinable until it is joined, so the worker starts at most once;
  // recipes added later render in get().
  if (worker_.joinable()) return;
  std::vector<std::shared_ptr<Render>> queue;
  // Collected on the calling thread, because get() and add() may change the map while the worker
  // runs.
  for (const auto& [name, entry] : entries_)
    if (entry.render) queue.push_back(entry.render);
  if (queue.empty()) return;
  worker_ = std::jthread([queue = std::move(queue)](std::stop_token stop) {
    for (const auto& render : queue) {
      // Checked only between sounds, so a stop waits for the one being rendered.
      if (stop.stop_requested()) return;
      render->runIfFree();
    }
  });
#endif
}

SoundLibrary::~SoundLibrary() {
  // The worker holds its own references to the renders, so it may finish its sound after the
  // entries are gone; it only has to stop before the library does.
#if !defined(__EMSCRIPTEN__)
  worker_.request_stop();
#endif
}

}  // namespace engine
