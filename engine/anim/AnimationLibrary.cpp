#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

/// Reads one asset through its loader the first time it is asked for; a failure is remembered
/// as null so the same broken file is reported once, not every frame.
template <class T, class Load>
std::shared_ptr<const T> cached(std::map<std::string, std::shared_ptr<const T>>& cache, const AssetCatalog& assets,
                                const AssetRef& ref, Load load) {
  if (auto it = cache.find(ref.name); it != cache.end()) return it->second;
  std::shared_ptr<const T> result;
  const std::filesystem::path file = assets.file(ref);
  if (file.empty()) {
    logError("no " + ref.kind + " \"" + ref.name + "\" in the content folder");
  } else {
    auto made = std::make_shared<T>();
    std::string error;
    if (load(file, anim_detail::contentLabel(file, assets.root()), *made, error)) result = std::move(made);
    else logError(error);
  }
  cache[ref.name] = result;
  return result;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& name) {
  return cached(controllers_, assets_, AssetRef{"animator", name}, loadAnimatorController);
}

std::shared_ptr<const MotionClip> AnimationLibrary::motion(const std::string& fileName) {
  return cached(motions_, assets_, AssetRef{"motion", fileName}, loadMotionClip);
}

void AnimationLibrary::forget() {
  controllers_.clear();
  motions_.clear();
}

AnimationLibrary* AnimationLibrary::of(World& world) {
  auto* library = world.system<AnimationLibrary>();
  if (!library) logError("the animation layer is not installed in this world (installAnim)");
  return library;
}

}  // namespace engine
