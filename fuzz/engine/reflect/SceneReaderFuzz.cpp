// The scene and template reader on one file: the input is read as a scene file, then as a
// template of the real content (the other templates stay reachable, so instances nest).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/reflect/SceneReader.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// A content folder whose every entry is the real one, except templates/, which holds links to
// the real templates beside the file under test.
fs::path mirroredContent() {
  const fs::path real = fs::path(FIELDFIRE_SOURCE_DIR) / "content";
  const fs::path mirror = fuzz::scratch() / "content";
  fs::create_directories(mirror / "templates");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "templates") fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "templates"))
    fs::create_symlink(entry.path(), mirror / "templates" / entry.path().filename());
  return mirror;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::World& world = [] () -> engine::World& {
    engine::World& w = fuzz::headlessApp().world();
    w.assets().setRoot(mirroredContent());
    return w;
  }();
  static const fs::path sceneFile = fuzz::scratch() / "fuzzed-scene.json";
  static const fs::path templateFile = world.assets().root() / "templates" / "fuzzed.json";
  fuzz::writeFile(sceneFile, data, size);
  fuzz::writeFile(templateFile, data, size);

  engine::LogCapture quiet;
  std::string error;
  {
    engine::SceneBuild build;
    engine::SceneReader(world).readSceneFile(sceneFile, build, error);
  }
  {
    engine::SceneBuild build;
    engine::SceneReader(world).readTemplate("fuzzed", build, error);
  }
  return 0;
}
