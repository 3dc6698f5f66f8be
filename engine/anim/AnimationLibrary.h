#pragma once
// The animation layer's content by name: animator controllers (content/animators/) and motion
// clips (content/motions/), each file read once and shared by every component that uses it.
// The world owns the library as one of its systems; installAnim (AnimLayer.h) puts it there.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/MotionClip.h"
#include "engine/core/System.h"

namespace engine {

class AssetCatalog;
class World;

class AnimationLibrary : public System {
 public:
  explicit AnimationLibrary(const AssetCatalog& assets) : assets_(assets) {}

  /// The controller "animator:<name>"; null when it has no file or the file is broken, logged
  /// once per name with the file and JSON path. Later asks for a failed name return null quietly.
  std::shared_ptr<const AnimatorController> controller(const std::string& name);
  /// The motion in content/motions/<fileName>.json, with the same rules.
  std::shared_ptr<const MotionClip> motion(const std::string& fileName);
  /// Forgets what was read, so edited files are read again on the next ask. Components keep
  /// the data they already hold.
  void forget();

  /// The library of a world; null (logged) when the animation layer is not installed there.
  static AnimationLibrary* of(World& world);

 private:
  const AssetCatalog& assets_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, std::shared_ptr<const MotionClip>> motions_;
};

}  // namespace engine
